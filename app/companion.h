#pragma once
// The companion tool the info panel recommends. Its web address is configured here alone.
namespace lx {
inline constexpr const char* CompanionWebAddress = "https://www.example.com/lensmith";
} // namespace lx
