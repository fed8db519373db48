#include "tools/core_table/table_pages.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace yelt::table {

namespace {

constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kPageLines = 26;
constexpr std::size_t kLastPageLines = 25;  // leaves the row of the viewer's end marker
constexpr std::string_view kColumnGap = "  ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kPageMark = "\f";

using Lines = std::vector<std::string>;

// A part of the file that starts on a page of its own. Its heading opens each of its
// pages and its footer closes each; a group stays on one page wherever it fits.
struct Section {
  std::string contents;  // what the first page says these pages hold
  Lines heading;
  std::vector<Lines> groups;
  Lines footer;
};

// ---- Columns ----------------------------------------------------------------------------

enum class Align { left, decimalPoint };

// A column heading is in code page 437 already: \346 is µ, \375 is ².
template <typename Row>
struct Column {
  std::string_view heading;
  std::string_view unit;
  Align align;
  std::function<std::string(const Row&)> cell;
};

std::string padLeft(std::string_view text, std::size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + std::string(text);
}

std::string padRight(std::string_view text, std::size_t width) {
  return std::string(text) + std::string(width - std::min(width, text.size()), ' ');
}

std::string trimmedEnd(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The cells of one column, all of its width, numbers aligned on their decimal points.
std::vector<std::string> alignedCells(std::vector<std::string> cells, Align align,
                                      std::size_t& width) {
  if (align == Align::decimalPoint) {
    std::size_t whole = 0, fraction = 0;
    for (const std::string& cell : cells) {
      const std::size_t point = std::min(cell.find('.'), cell.size());
      whole = std::max(whole, point);
      fraction = std::max(fraction, cell.size() - point);
    }
    for (std::string& cell : cells) {
      const std::size_t point = std::min(cell.find('.'), cell.size());
      cell = padRight(padLeft(cell, whole + cell.size() - point), whole + fraction);
    }
  }
  for (const std::string& cell : cells) width = std::max(width, cell.size());
  for (std::string& cell : cells) {
    cell = align == Align::left ? padRight(cell, width) : padLeft(cell, width);
  }
  return cells;
}

// A table's heading lines (names, then units if any column has one), its rule and one line
// per row.
struct TableLines {
  Lines heading;
  std::vector<std::string> rows;
};

template <typename Row>
TableLines tableLines(std::span<const Column<Row>> columns, std::span<const Row* const> rows) {
  Lines heading(3, " ");
  std::vector<std::string> lines(rows.size(), " ");
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column<Row>& column = columns[c];
    std::vector<std::string> cells;
    for (const Row* row : rows) cells.push_back(column.cell(*row));
    std::size_t width = std::max(column.heading.size(), column.unit.size());
    cells = alignedCells(std::move(cells), column.align, width);
    const std::string_view gap = c == 0 ? "" : kColumnGap;
    const auto pad = column.align == Align::left ? padRight : padLeft;
    heading[0] += std::string(gap) + pad(column.heading, width);
    heading[1] += std::string(gap) + pad(column.unit, width);
    heading[2] += std::string(gap) + std::string(width, '-');
    for (std::size_t r = 0; r < rows.size(); ++r) lines[r] += std::string(gap) + cells[r];
  }
  for (std::string& line : heading) line = trimmedEnd(line);
  if (heading[1].empty()) heading.erase(heading.begin() + 1);
  for (std::string& line : lines) line = trimmedEnd(line);
  return {heading, lines};
}

// Rows of consecutive equal keys make a group; a group starts with its caption, if any.
template <typename Row>
std::vector<Lines> groupedLines(const TableLines& table, std::span<const Row* const> rows,
                                const std::function<std::string(const Row&)>& key,
                                const std::function<std::string(const Row&)>& caption) {
  std::vector<Lines> groups;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r == 0 || key(*rows[r]) != key(*rows[r - 1])) {
      groups.emplace_back();
      if (const std::string text = caption(*rows[r]); !text.empty()) groups.back().push_back(text);
    }
    groups.back().push_back(table.rows[r]);
  }
  return groups;
}

// ---- The rows ---------------------------------------------------------------------------

Lines texts(std::initializer_list<std::string_view> utf8) {
  Lines lines;
  for (const std::string_view line : utf8) lines.push_back(toCodePage437(line));
  return lines;
}

std::string sizeOf(const CoreRow& row) {
  return row.core.substr(0, row.core.rfind('-'));
}

std::string mixOf(const CoreRow& row) {
  return row.core.substr(row.core.rfind('-') + 1);
}

std::string noteOf(const CoreRow& row) {
  std::string check;
  if (row.check == AlCheck::catalogue) check = "catalogue";
  if (row.check == AlCheck::estimate) check = "estimate";
  if (check.empty() || row.note.empty()) return check + row.note;
  return check + "; " + row.note;
}

template <typename Row>
std::vector<const Row*> rowsOf(const std::vector<Row>& rows, CoreKind kind) {
  std::vector<const Row*> chosen;
  for (const Row& row : rows) {
    if (row.kind == kind) chosen.push_back(&row);
  }
  return chosen;
}

std::vector<Column<CoreRow>> toroidColumns(std::string_view permeability) {
  return {
      {"core", "", Align::left, [](const CoreRow& r) { return r.core; }},
      {"OD", "mm", Align::decimalPoint, [](const CoreRow& r) { return r.od; }},
      {"ID", "mm", Align::decimalPoint, [](const CoreRow& r) { return r.id; }},
      {"h", "mm", Align::decimalPoint, [](const CoreRow& r) { return r.h; }},
      {permeability, "", Align::decimalPoint, [](const CoreRow& r) { return r.mu; }},
      {"Al", "nH/N\375", Align::decimalPoint, [](const CoreRow& r) { return r.al; }},
      {"from", "", Align::left, [](const CoreRow& r) { return r.source; }},
      {"note", "", Align::left, noteOf},
  };
}

Section toroidSection(const CoreTable& table, CoreKind kind, std::string contents, Lines heading,
                      std::string_view permeability,
                      const std::function<std::string(const CoreRow&)>& groupKey, Lines footer) {
  const std::vector<const CoreRow*> rows = rowsOf(table.cores, kind);
  const std::vector<Column<CoreRow>> columns = toroidColumns(permeability);
  const auto lines = tableLines<CoreRow>(columns, rows);
  heading.push_back("");
  heading.insert(heading.end(), lines.heading.begin(), lines.heading.end());
  const auto noCaption = [](const CoreRow&) { return std::string(); };
  return {std::move(contents), std::move(heading),
          groupedLines<CoreRow>(lines, rows, groupKey, noCaption), std::move(footer)};
}

Section ironPowderSection(const CoreTable& table) {
  return toroidSection(
      table, CoreKind::ironPowder, "iron-powder toroids T-: size, \u00b5r, Al  (sections 1, 2)",
      texts({" IRON-POWDER TOROIDS  (T-size-mix)   Al in nH/N\u00b2 = \u00b5H per 100 turns / 10"}),
      "\346r", sizeOf,
      texts({"", " catalogue: the makers' Al, which section 2 misses by more than 15 %"}));
}

Section ferriteSection(const CoreTable& table) {
  return toroidSection(
      table, CoreKind::ferrite, "ferrite toroids FT-: size, \u00b5i, Al  (sections 1, 2)",
      texts({" FERRITE TOROIDS  (FT-size-mix)   Al in nH/N\u00b2 = mH per 1000 turns"}), "\346i",
      mixOf,
      texts({"", " 43 at \u00b5i 800; older lists assume 850 and more.  Mix 31: no Al published,",
             " estimate = section 2 at \u00b5i 1500.  C lists mix 77 7-15 % higher."}));
}

// Gapped cores fall in three groups, each under its caption: from makers' data sheets, from
// the Amidon lists (source keys A1, A2, ...), and estimates.
std::string gappedCaption(const CoreRow& row) {
  if (row.check == AlCheck::estimate) {
    return toCodePage437(" Estimates: Ae, le by IEC 60205 from nominal sizes, Al at \u00b5e 1700");
  }
  if (row.source.starts_with('A')) {
    return toCodePage437(" Amidon pot and E cores, as listed in C (material not named):");
  }
  return toCodePage437(" Makers' data sheets, ungapped sets:");
}

Section gappedSection(const CoreTable& table) {
  const std::vector<const CoreRow*> rows = rowsOf(table.cores, CoreKind::gapped);
  const std::vector<Column<CoreRow>> columns = {
      {"core", "", Align::left, [](const CoreRow& r) { return r.core; }},
      {"material", "", Align::left, [](const CoreRow& r) { return r.material; }},
      {"Ae", "mm\375", Align::decimalPoint, [](const CoreRow& r) { return r.ae; }},
      {"le", "mm", Align::decimalPoint, [](const CoreRow& r) { return r.le; }},
      {"Al", "nH/N\375", Align::decimalPoint, [](const CoreRow& r) { return r.al; }},
      {"\346e", "", Align::decimalPoint, [](const CoreRow& r) { return r.mue; }},
      {"from", "", Align::left, [](const CoreRow& r) { return r.source; }},
      {"note", "", Align::left, noteOf},
  };
  const auto lines = tableLines<CoreRow>(columns, rows);
  Lines heading = texts({" CORES FOR AN AIR GAP  (section 3: Ae -> A, le -> l)", ""});
  heading.insert(heading.end(), lines.heading.begin(), lines.heading.end());
  return {"cores for an air gap: Ae, le, Al, \u00b5e  (section 3)", std::move(heading),
          groupedLines<CoreRow>(lines, rows, gappedCaption, gappedCaption),
          texts({"", " Al and \u00b5e without a gap.  With a gap, type the gap ground as s",
                 " and the material's \u00b5i as \u00b5r, not a catalogue Al."})};
}

Section mixSection(const CoreTable& table, CoreKind kind, std::string contents, Lines heading,
                   std::vector<Column<MixRow>> columns, Lines footer) {
  const std::vector<const MixRow*> rows = rowsOf(table.mixes, kind);
  const auto lines = tableLines<MixRow>(columns, rows);
  heading.push_back("");
  heading.insert(heading.end(), lines.heading.begin(), lines.heading.end());
  return {std::move(contents), std::move(heading), {lines.rows}, std::move(footer)};
}

Column<MixRow> mixColumn(std::string_view heading, std::string MixRow::*field,
                         Align align = Align::left) {
  return {heading, "", align, [field](const MixRow& r) { return r.*field; }};
}

Section ironPowderMixSection(const CoreTable& table) {
  return mixSection(
      table, CoreKind::ironPowder, "iron-powder mixes: \u00b5r, colour, frequency",
      texts({" IRON-POWDER MIXES  (\u00b5r for section 2)"}),
      {mixColumn("mix", &MixRow::mix), mixColumn("\346r", &MixRow::mu, Align::decimalPoint),
       mixColumn("colour", &MixRow::colour), mixColumn("frequency", &MixRow::range),
       mixColumn("from", &MixRow::source), mixColumn("note", &MixRow::note)},
      texts({"", " The colour code: first colour on the core, second on one face."}));
}

Section ferriteMixSection(const CoreTable& table) {
  return mixSection(
      table, CoreKind::ferrite, "ferrite mixes: \u00b5i, frequency",
      texts({" FERRITE MIXES  (\u00b5i for section 2)"}),
      {mixColumn("mix", &MixRow::mix), mixColumn("\346i", &MixRow::mu, Align::decimalPoint),
       mixColumn("MHz: tuned / wideband / choke", &MixRow::range),
       mixColumn("from", &MixRow::source), mixColumn("note", &MixRow::note)},
      {});
}

Section gappedMaterialSection(const CoreTable& table) {
  return mixSection(
      table, CoreKind::gapped, "gapped-core materials: \u00b5i  (section 3)",
      texts({" GAPPED-CORE MATERIALS  (\u00b5i as \u00b5r for section 3)"}),
      {mixColumn("material", &MixRow::mix), mixColumn("\346i", &MixRow::mu, Align::decimalPoint),
       mixColumn("from", &MixRow::source), mixColumn("note", &MixRow::note)},
      texts({"", " With s = 0 and \u00b5r = \u00b5i section 3 reads high: the faces of a real set",
             " leave a gap of a few \u00b5m.  Check an ungapped set with \u00b5e instead; from",
             " 0.1 mm of gap on, \u00b5i and \u00b5e give nearly the same."}));
}

Section sourcesSection(const CoreTable& table) {
  Lines sources;
  std::size_t keyWidth = 0;
  for (const SourceRow& row : table.sources) keyWidth = std::max(keyWidth, row.key.size());
  for (const SourceRow& row : table.sources) {
    sources.push_back(trimmedEnd(" " + padRight(row.key, keyWidth) + "  " + row.text));
  }
  return {
      "sources and tolerances",
      texts({" SOURCES AND TOLERANCES", ""}),
      {texts({" Ferrite Al varies \u00b120-30 % from core to core (V); makers' sheets give",
              " \u00b125 % (F) or +30/-20 % (T).  Iron-powder tables agree within a few %.",
              " For your own core wind 10 turns, measure L in \u00b5H: Al in nH/N\u00b2 = 10 * L.",
              " Al: the figure two of X, V, C agree on (X on a tie); mix 43: C, at \u00b5i 800."}),
       sources},
      {}};
}

// ---- Pages ------------------------------------------------------------------------------

class PageLayout {
 public:
  // Lays out a section from a new page; gives the numbers of its first and last page.
  std::pair<std::size_t, std::size_t> add(const Section& section, std::size_t pageLines) {
    pageLines_ = pageLines;
    startPage(section);
    const std::size_t first = pages_.size();
    for (const Lines& group : section.groups) {
      const bool spaced = page().size() > section.heading.size();
      const std::size_t room = pageLines_ - section.footer.size();
      if (spaced && page().size() + 1 + group.size() > room) {
        endPage(section);
        startPage(section);
      } else if (spaced) {
        page().emplace_back();
      }
      for (const std::string& line : group) {
        if (page().size() + 1 > room) {
          endPage(section);
          startPage(section);
        }
        page().push_back(line);
      }
    }
    endPage(section);
    return {first, pages_.size()};
  }

  std::vector<Lines> pages() && { return std::move(pages_); }

 private:
  Lines& page() { return pages_.back(); }

  void startPage(const Section& section) { pages_.push_back(section.heading); }

  void endPage(const Section& section) {
    page().insert(page().end(), section.footer.begin(), section.footer.end());
  }

  std::vector<Lines> pages_;
  std::size_t pageLines_ = kPageLines;
};

std::string pageRange(std::pair<std::size_t, std::size_t> pages) {
  std::string range = std::to_string(pages.first);
  if (pages.second > pages.first) range += "-" + std::to_string(pages.second);
  return range;
}

Lines guidePage(const std::vector<std::string>& contents) {
  Lines page = texts({
      " YELTAL1.TXT  -  core data for the three calculations",
      " ====================================================",
      " Al is in nH/N\u00b2, nanohenry per turn squared: the \"nH\" of the screen.",
      " Iron-powder catalogues give \u00b5H per 100 turns, ten times the number:",
      " a T-50-2 is 4.9 nH/N\u00b2, not 49.  Ferrite mH per 1000 turns = nH/N\u00b2.",
      "",
  });
  for (const std::string& line : contents) page.push_back(line);
  const Lines examples = texts({
      "",
      " 1  Al known:  Al column -> Al, turns -> N.   T-50-2 with 20 turns:",
      "      1  a 4.9 Enter  n 20 Enter                         -> L =   1.96 uH",
      " 2  Size known:  OD -> Do, ID -> Di, h -> h, \u00b5r -> \u00b5r.   T-50-2, 20 turns:",
      "      2  o 12.7 Enter  i 7.62 Enter  h 4.83 Enter",
      "         m 10 Enter  n 20 Enter                          -> L =   1.97 uH",
      " 3  Air gap:  Ae -> A, le -> l, gap -> s, \u00b5i -> \u00b5r.   E 42/21/15 3C90, 0.5 mm:",
      "      3  a 178 Enter  s 0.5 Enter  l 97 Enter",
      "         m 2300 Enter  n 50 Enter                        -> L =   1.03 mH",
      " Each example starts at the menu; Esc leads there from a section.",
  });
  page.insert(page.end(), examples.begin(), examples.end());
  return page;
}

std::string fileText(const std::vector<Lines>& pages) {
  std::string file;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) file += std::string(kPageMark) + std::string(kLineEnd);
    if (pages[p].size() > (p + 1 == pages.size() ? kLastPageLines : kPageLines)) {
      throw TableError("page " + std::to_string(p + 1) + " has too many lines");
    }
    for (const std::string& line : pages[p]) {
      if (line.size() > kLineWidth) {
        throw TableError("page " + std::to_string(p + 1) + ": a line wider than " +
                         std::to_string(kLineWidth) + " columns: " + line);
      }
      file += line + std::string(kLineEnd);
    }
  }
  return file;
}

}  // namespace

std::string renderAlDataFile(const CoreTable& table) {
  const std::vector<Section> sections{
      ironPowderSection(table), ironPowderMixSection(table), ferriteSection(table),
      ferriteMixSection(table), gappedSection(table),        gappedMaterialSection(table),
      sourcesSection(table),
  };

  // Page 1, the guide, names the pages of the others, so it takes their place last.
  PageLayout layout;
  layout.add({}, kPageLines);
  std::vector<std::string> contents;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const bool last = s + 1 == sections.size();
    const auto pages = layout.add(sections[s], last ? kLastPageLines : kPageLines);
    contents.push_back(" " + padRight("page " + pageRange(pages), 12) +
                       toCodePage437(sections[s].contents));
  }
  std::vector<Lines> pages = std::move(layout).pages();
  pages.front() = guidePage(contents);
  return fileText(pages);
}

}  // namespace yelt::table
