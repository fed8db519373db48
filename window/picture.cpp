#include "window/picture.h"

#include <algorithm>

#include "window/vga_font.h"

namespace yelt {
namespace {

// The glyph rows the cursor mark fills: the bottom two for the underline, the lower half
// for the half block.
constexpr int kUnderlineTop = kGlyphHeight - 2;
constexpr int kHalfBlockTop = kGlyphHeight / 2;

std::uint32_t eightBits(unsigned char sixBits) {
  return (static_cast<std::uint32_t>(sixBits & 63) * 255 + 31) / 63;
}

// The cell's glyph with the cursor mark over it when the edit position is there.
Glyph glyphWithMark(const ScreenFrame& frame, int row, int column) {
  Glyph glyph = kVgaFont[frame.cells[row][column].code];
  const bool markHere = frame.cursorMark != CursorMark::none && frame.cursorRow == row + 1 &&
                        std::min(frame.cursorColumn, kScreenColumns) == column + 1;
  if (!markHere) return glyph;
  const int top = frame.cursorMark == CursorMark::underline ? kUnderlineTop : kHalfBlockTop;
  std::fill(glyph.begin() + top, glyph.end(), 0xff);
  return glyph;
}

}  // namespace

ScreenFrame ScreenFrame::of(const Console& console) {
  ScreenFrame frame;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      frame.cells[row][column] = console.cell(row + 1, column + 1);
    }
  }
  for (int attribute = 0; attribute < 16; ++attribute) {
    frame.palette[attribute] = console.paletteColor(attribute);
  }
  frame.cursorRow = console.cursorRow();
  frame.cursorColumn = console.cursorColumn();
  frame.cursorMark = console.cursorMark();
  return frame;
}

std::uint32_t argbOf(PaletteColor color) {
  return 0xff000000u | eightBits(color.red) << 16 | eightBits(color.green) << 8 |
         eightBits(color.blue);
}

int fittingScale(int width, int height) {
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

void Picture::paint(const ScreenFrame& frame, int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  scale_ = fittingScale(width_, height_);
  originX_ = (width_ - kScreenWidth * scale_) / 2;
  originY_ = (height_ - kScreenHeight * scale_) / 2;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                 argbOf(frame.palette[0]));
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) paintCell(frame, row, column);
  }
}

// Each glyph row is drawn once, a pixel at a time scaled across, then copied down for the
// rest of the scale; pixels outside the picture (a window smaller than the screen) are left
// out.
void Picture::paintCell(const ScreenFrame& frame, int row, int column) {
  const Cell cell = frame.cells[row][column];
  const std::uint32_t foreground = argbOf(frame.palette[cell.attribute & 15]);
  const std::uint32_t background = argbOf(frame.palette[0]);
  const Glyph glyph = glyphWithMark(frame, row, column);
  const int left = originX_ + column * kGlyphWidth * scale_;
  const int firstX = std::max(left, 0);
  const int lastX = std::min(left + kGlyphWidth * scale_, width_);
  if (firstX >= lastX) return;
  for (int glyphRow = 0; glyphRow < kGlyphHeight; ++glyphRow) {
    const int top = originY_ + (row * kGlyphHeight + glyphRow) * scale_;
    const int firstY = std::max(top, 0);
    const int lastY = std::min(top + scale_, height_);
    if (firstY >= lastY) continue;
    std::uint32_t* line = pixels_.data() + static_cast<std::size_t>(firstY) * width_;
    int x = left;
    for (int bit = 0; bit < kGlyphWidth; ++bit) {
      const std::uint32_t color = (glyph[glyphRow] & (0x80 >> bit)) != 0 ? foreground : background;
      for (int repeat = 0; repeat < scale_; ++repeat, ++x) {
        if (x >= firstX && x < lastX) line[x] = color;
      }
    }
    for (int y = firstY + 1; y < lastY; ++y) {
      std::copy(line + firstX, line + lastX,
                pixels_.data() + static_cast<std::size_t>(y) * width_ + firstX);
    }
  }
}

}  // namespace yelt
