#pragma once

// The preferred connection type the user last chose in the tool bar, kept in the user's
// settings (the registry on Windows, a config file elsewhere).
namespace connectmode_setting {

constexpr int kSerial = 0;
constexpr int kUsb = 1;
constexpr int kUnset = 256; // what reading gives before any choice was stored

int read();
void write(int mode);

} // namespace connectmode_setting
