#pragma once

#include <string>
#include <string_view>

/// Small saved values by key, written to disk at every checkpoint. A value of another type reads as missing.
namespace quorvel::Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

} // namespace quorvel::Preferences
