#pragma once

#include <vector>

namespace quorvel {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Component;
class Graphic;
class LayoutItem;
class LinearLayout;
class SizeSource;

/// The components of one object that layout and drawing ask for in every frame, looked up once. Disabled ones are left
/// out, except the canvas, which hides things by being disabled. Of several in one role, the first has it.
struct ComponentRoles {
    void Assign(Component& component);

    std::vector<Graphic*> Graphics;
    const Canvas* OwnCanvas = nullptr;
    const CanvasScaler* Scaler = nullptr;
    const CanvasGroup* Group = nullptr;
    const SizeSource* Sizer = nullptr;
    const LinearLayout* Layout = nullptr;
    const LayoutItem* Item = nullptr;
    bool Clips = false;
};

} // namespace quorvel
