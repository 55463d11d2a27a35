#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

Color Easel::Lit(Pigment pigment) const
{
    const Color ambient = Lerp(Color::FromRgb(Colors.Zenith), Color::FromRgb(Colors.Middle), 0.5f);
    const float distance = 1 - Depth;
    return Lerp(Lerp(Color::FromRgb(pigment), ambient, Colors.Gloom), Color::FromRgb(Colors.Far),
                distance * distance * 0.6f);
}

Color Easel::Shaded(Pigment pigment, float amount) const
{
    return Lerp(Lit(pigment), Lerp(Shadow(), Color::FromRgb(0x2A2450), 0.6f), amount);
}

Color Easel::Sunlit(Pigment pigment, float amount) const
{
    return Lerp(Lit(pigment), Light(), amount);
}

Color Easel::Land() const
{
    const Color middle = Color::FromRgb(Colors.Middle);
    return Depth < 0.5f ? Lerp(Color::FromRgb(Colors.Far), middle, Depth * 2) : Lerp(middle, Shadow(), Depth * 2 - 1);
}

} // namespace quorvel::landscape
