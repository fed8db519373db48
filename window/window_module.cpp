#include "window/window_module.h"

#include <memory>

#include "window/sdl_window.h"

extern "C" __attribute__((visibility("default"))) yelt::Terminal* yeltOpenWindow(
    std::string& complaint) {
  auto window = std::make_unique<yelt::SdlWindow>();
  complaint = window->open();
  if (!complaint.empty()) return nullptr;
  return window.release();
}
