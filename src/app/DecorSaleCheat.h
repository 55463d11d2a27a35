#pragma once

namespace quorvel {

/// Lets the debug panel edit the decoration sale's own schedule. Developer builds only.
void BindDecorSaleCheatToSale();

} // namespace quorvel
