#pragma once

#include "ui/kit/Piece.h"

namespace quorvel::UserAgreementHelper {

void OpenTerms();
void OpenPrivacy();

/// A line of small print for a landscape, with a link to each.
kit::Piece Line();

} // namespace quorvel::UserAgreementHelper
