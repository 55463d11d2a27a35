#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

/// The first five are silhouettes, in the colour of the land.
void Pine(Easel& easel);
void BareTree(Easel& easel);
void Acacia(Easel& easel);
void Palm(Easel& easel);
void Cactus(Easel& easel);

void SnowyFir(Easel& easel);
void FestiveFir(Easel& easel);
void Cypress(Easel& easel);

/// A round-crowned tree in one of the colours. In the foreground its leaves show.
struct Tree {
    std::vector<Pigment> leaves{0x4FA85A};
    std::optional<Pigment> fruit{};
    void operator()(Easel& easel) const;
};

/// Reaches to the right from the origin.
void BlossomBranch(Easel& easel);
/// Hang from the origin.
void WillowStrands(Easel& easel);

} // namespace quorvel::landscape
