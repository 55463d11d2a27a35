#pragma once

#include "engine/core/Event.h"

#include <string_view>

/// The three log channels. Lines go to a file of bounded size in the data folder, and to the terminal on request.
namespace quorvel::Log {

enum class Channel { Info, Warning, Error };

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);

/// Raised for every line.
Event<Channel, std::string_view>& OnLine();

} // namespace quorvel::Log
