#pragma once

#include "services/cloud/CloudDownload.h"

namespace quorvel::Cloud {

/// The maker's services on the desktop are the game's own server: a POST to the users resource is a registration, one
/// to "/api/feedback" a feedback, and "country" the country lookup; each goes through `Platform().backend`, and the
/// answer carries the server's real HTTP status. Any other address answers 404.
CloudTransport ServerTransport();

/// The standard Base64 form of the bytes.
std::string Base64(std::string_view bytes);

} // namespace quorvel::Cloud
