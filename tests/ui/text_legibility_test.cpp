// The screen texts read back by an OCR engine the way an eye takes the pixels
// in: each screen of vorq-headless cut out, scaled 8x nearest-neighbour,
// blurred by 3 pixels, dark on light, and read by tesseract with its Italian
// data. The letters and digits read must match what the screen says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/command_output.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace {

constexpr int screen_w = 640;
constexpr int screen_h = 480;
constexpr int zoom = 8;
constexpr double blur_sigma = 3.0;
constexpr double wanted_score = 0.99;

// A frame report: one palette slot per pixel, then 16 colours of 6 bits per component.
struct Frame {
  std::string bytes;
  int luminance(int x, int y) const {
    const int slot = static_cast<uint8_t>(bytes[static_cast<size_t>(y * screen_w + x)]) & 15;
    const size_t at = static_cast<size_t>(screen_w * screen_h + 3 * slot);
    const int r = static_cast<uint8_t>(bytes[at]), g = static_cast<uint8_t>(bytes[at + 1]),
              b = static_cast<uint8_t>(bytes[at + 2]);
    return (299 * r + 587 * g + 114 * b) * 255 / (1000 * 63);
  }
};

struct Box {
  int left, top, right, bottom;  // right and bottom excluded
};

using Grey = std::vector<std::vector<double>>;  // rows of 0 (black) .. 255 (white)

// The box of the frame in grey, stretched so that the commonest shade (the
// background) is white and the text's shade black, whether lighter or darker: the shade farthest from
// the background among those that cover 16 pixels at least, so that a few
// bright stars do not count as the text.
Grey dark_on_light(const Frame& frame, Box box) {
  std::map<int, int> counts;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) ++counts[frame.luminance(x, y)];
  const int background =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  constexpr int enough = 16;
  int farthest = background;
  for (const auto& [shade, n] : counts)
    if (n >= enough && std::abs(shade - background) > std::abs(farthest - background)) farthest = shade;
  Grey grey;
  for (int y = box.top; y < box.bottom; ++y) {
    grey.emplace_back();
    for (int x = box.left; x < box.right; ++x) {
      double ink = farthest == background ? 0.0
                                          : std::min(std::abs(frame.luminance(x, y) - background) /
                                                         static_cast<double>(std::abs(farthest - background)),
                                                     1.0);
      grey.back().push_back(255.0 * (1.0 - ink));
    }
  }
  return grey;
}

Grey scaled(const Grey& in) {
  Grey out;
  for (const auto& row : in) {
    std::vector<double> wide;
    for (double v : row) wide.insert(wide.end(), zoom, v);
    out.insert(out.end(), zoom, wide);
  }
  return out;
}

// Gaussian blur, one pass across and one down; the edges repeat their pixels.
Grey blurred(const Grey& in) {
  const int radius = static_cast<int>(std::ceil(3 * blur_sigma));
  std::vector<double> kernel;
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel.emplace_back(std::exp(-i * i / (2 * blur_sigma * blur_sigma)));
  for (double& k : kernel) k /= sum;
  const int h = static_cast<int>(in.size()), w = static_cast<int>(in[0].size());
  Grey across(in), out(in);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double v = 0;
      for (int i = -radius; i <= radius; ++i) v += kernel[i + radius] * in[y][std::clamp(x + i, 0, w - 1)];
      across[y][x] = v;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double v = 0;
      for (int i = -radius; i <= radius; ++i) v += kernel[i + radius] * across[std::clamp(y + i, 0, h - 1)][x];
      out[y][x] = v;
    }
  return out;
}

// Pieces one above the other with a white margin round each, for screens
// made of several cut-outs; all as wide as the widest.
Grey stacked(const std::vector<Grey>& pieces) {
  constexpr int margin = 8;
  size_t width = 0;
  for (const Grey& p : pieces) width = std::max(width, p[0].size() + 2 * margin);
  Grey out;
  for (const Grey& p : pieces) {
    for (int i = 0; i < margin; ++i) out.emplace_back(width, 255.0);
    for (const auto& row : p) {
      out.emplace_back(margin, 255.0);
      out.back().insert(out.back().end(), row.begin(), row.end());
      out.back().resize(width, 255.0);
    }
  }
  for (int i = 0; i < margin; ++i) out.emplace_back(width, 255.0);
  return out;
}

void write_pgm(const std::string& path, const Grey& grey) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << grey[0].size() << " " << grey.size() << "\n255\n";
  for (const auto& row : grey)
    for (double v : row) out.put(static_cast<char>(std::lround(std::clamp(v, 0.0, 255.0))));
}

// What tesseract reads in the image with its Italian data.
std::string run_tesseract(const std::string& image) {
  return command_output("tesseract '" + image + "' stdout -l ita --psm 6 2>/dev/null").out;
}

bool tesseract_reads_italian() {
  const CommandOutput langs = command_output("tesseract --list-langs 2>/dev/null");
  return langs.status == 0 && langs.out.find("\nita") != std::string::npos;
}

// The letters and digits of a text. An accented vowel counts as its plain
// letter: Italian writes the screen's "A'" as "À", and the engine reads it so.
std::string letters_and_digits(const std::string& text) {
  static const std::map<std::string, char> accented = {{"À", 'A'}, {"È", 'E'}, {"É", 'E'}, {"Ì", 'I'},
                                                       {"Ò", 'O'}, {"Ù", 'U'}, {"à", 'a'}, {"è", 'e'},
                                                       {"é", 'e'}, {"ì", 'i'}, {"ò", 'o'}, {"ù", 'u'}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) out += static_cast<char>(c);
    if (c >= 0x80 && i + 1 < text.size()) {
      auto plain = accented.find(text.substr(i, 2));
      if (plain != accented.end()) out += plain->second;
    }
  }
  return out;
}

size_t edit_distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// A piece of a screen: the frame it is cut from and the box cut out.
struct Cut {
  std::string frame;
  Box box;
};

// One screen: its cut-outs, read together one above the other, the text
// shown there, and the share of its letters and digits that must be read right.
struct Screen {
  const char* name;
  std::vector<Cut> cuts;
  std::string text;
  double wanted = wanted_score;
};

// The INFO panel after a search for each: a star below the horizon with its
// designation and times, a Messier object with its common name.
struct InfoSearch {
  const char* screen;
  const char* typed;
};
const InfoSearch info_searches[] = {{"INFO panel, a star", "SIRIO"}, {"INFO panel, a Messier object", "M31"}};

// Start-up with the title card, the help panel, the dialog, the dialog while
// the time zone is edited, the status line after a time step, then with a
// view step of 15 degrees a frame at each step round the compass, at noon:
// at 22:00 a constellation line runs through the north-west label. Then the
// INFO panels of a few searches.
std::string session_script() {
  std::string s = "date 1997 1 5\nwait 1000\nframe title.frame\ntap Space\nwait 2500\n";
  s += "tap Esc\nwait 200\nframe help.frame\ntap Space\nwait 200\n";
  s += "tap Space\nwait 200\nframe dialog.frame\n" + taps("Down", 2) + "tap Enter\ntap Backspace\ntype 5\nwait 100\n";
  s += "frame edit.frame\ntap Esc\ntap Esc\nwait 200\ndown PgUp\nwait 5\nup PgUp\nwait 300\nframe status.frame\n";
  s += "tap Space\nwait 100\ntap Enter\n" + erase_line() + "type 1997 1 5 12 0\ntap Enter\n" + taps("Down", 6) +
       "tap Enter\n" + taps("Backspace", 2) + "type 15\ntap Enter\n" + taps("Down", 2) + "tap Enter\nwait 300\n";
  for (int step = 1; step <= 24; ++step)
    s += "down Right\nwait 5\nup Right\nwait 400\nframe compass" + std::to_string(step) + ".frame\n";
  for (const InfoSearch& i : info_searches)
    s += "tap C\nwait 100\ntype " + std::string(i.typed) + "\ntap Enter\nwait 500\nframe " + i.typed + ".frame\ninfo " +
         i.typed + ".txt\ntap Esc\nwait 300\n";
  return s + "tap Q\n";
}

// A panel of n lines is 46 + 16 (n - 1) pixels high from y 110; its frame
// runs from x 170 to 470. Its text is what the twin's info report says.
Screen info_screen(const InfoSearch& search, const std::string& report) {
  const int lines = static_cast<int>(std::count(report.begin(), report.end(), '\n'));
  return {search.screen, {{std::string(search.typed) + ".frame", {171, 111, 470, 156 + 16 * (lines - 1)}}}, report};
}

const char* const compass_names[17] = {
    "NORD",     "NORD - NE",   "NORD - EST", "EST - NE", "EST",        "EST - SE",     "SUD - EST", "SUD - SE", "SUD",
    "SUD - SO", "SUD - OVEST", "OVEST - SO", "OVEST",    "OVEST - NO", "NORD - OVEST", "NORD - NO", "NORD"};

// The dialog in pieces: the heading, the rows above the chosen one, the
// chosen row inside its frame (the frame's right side included, so that the
// panel's fill, not the edit field's bar, is the commonest shade), and the
// rows below; the engine drops a line that a frame surrounds, so that line is
// read alone.
std::vector<Cut> dialog_pieces(const std::string& frame, int chosen) {
  auto rows = [&](int first, int last) { return Box{201, 127 + 20 * first, 483, 125 + 20 * (last + 1)}; };
  std::vector<Cut> cuts = {{frame, {201, 86, 483, 102}}};
  if (chosen > 0) cuts.push_back({frame, rows(0, chosen - 1)});
  cuts.push_back({frame, {201, 127 + 20 * chosen, 483, 145 + 20 * chosen}});
  if (chosen < 8) cuts.push_back({frame, rows(chosen + 1, 8)});
  return cuts;
}

Screen compass_screen() {
  Screen s{"compass labels", {}, ""};
  for (int step = 1; step <= 24; ++step) {
    s.cuts.push_back({"compass" + std::to_string(step) + ".frame", {262, 469, 362, 479}});
    s.text += std::string(compass_names[(step * 1500 + 1125) / 2250]) + "\n";
  }
  return s;
}

std::vector<Screen> screens() {
  return {
      // The card's large name is read apart: cut out with the small lines, the engine drops it.
      {"title card, name", {{"title.frame", {222, 158, 408, 224}}}, "vorq"},
      {"title card", {{"title.frame", {222, 226, 408, 268}}}, "planetario\nversione 1.0"},
      // Inside the panel's edges.
      {"help panel",
       {{"help.frame", {222, 117, 440, 338}}},
       "* A I U T O *\n"
       "FRECCE ... Muove punto di vista\n"
       "PG.SU ... Tempo scorre avanti\n"
       "PG.GIU' ... Tempo scorre indietro\n"
       "SPAZIO ... Cambia impostazioni\n"
       "ENTER ... Costellazioni si/no\n"
       "CANC ... Luminosita' si/no\n"
       "Q ... Uscita dal programma\n"
       "vorq 1.0 - planetario"},
      {"settings dialog", dialog_pieces("dialog.frame", 0),
       "* I M P O S T A Z I O N I *\n"
       "TEMPO LOCALE ... 1997 Gen 05 Dom 22:00\n"
       "TEMPO UNIVERSALE ... 1997 Gen 05 Dom 21:00\n"
       "FUSO ORARIO ... 1\n"
       "GIORNO GIULIANO ... 2450454.375000\n"
       "LOCALITA' ... LAT 44 30 LON -12 12\n"
       "PASSO TEMPORALE ... 5 Minuti\n"
       "MOVIMENTO SCHERMO ... 2 Gradi\n"
       "- ANNULLA -\n"
       "- OK -"},
      {"settings dialog, editing the time zone", dialog_pieces("edit.frame", 2),
       "* I M P O S T A Z I O N I *\n"
       "TEMPO LOCALE ... 1997 Gen 05 Dom 22:00\n"
       "TEMPO UNIVERSALE ... 1997 Gen 05 Dom 21:00\n"
       "FUSO ORARIO ... 5\n"
       "GIORNO GIULIANO ... 2450454.375000\n"
       "LOCALITA' ... LAT 44 30 LON -12 12\n"
       "PASSO TEMPORALE ... 5 Minuti\n"
       "MOVIMENTO SCHERMO ... 2 Gradi\n"
       "- ANNULLA -\n"
       "- OK -"},
      {"status line",
       {{"status.frame", {2, 2, 170, 17}}, {"status.frame", {477, 2, 640, 17}}},
       "T.L. 1997 Gen 5 Dom 22:10\nT.U. 1997 Gen 5 Dom 21:10"},
      compass_screen(),
  };
}

TEST(TextLegibility, TesseractReadsEveryScreenText) {
  if (!tesseract_reads_italian())
    GTEST_SKIP() << "tesseract with Italian data is not installed (tesseract-ocr, tesseract-ocr-ita)";
  ScratchDir dir;
  dir.add_data_files();
  dir.add_data_files({"nomi.dat"});
  HeadlessRun run = run_headless(dir, session_script());
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<Screen> all = screens();
  for (const InfoSearch& i : info_searches) {
    const std::string report = dir.read(std::string(i.typed) + ".txt");
    ASSERT_NE(report, "") << i.screen << ": no panel was open";
    all.push_back(info_screen(i, report));
  }
  for (const Screen& screen : all) {
    std::vector<Grey> pieces;
    for (const Cut& cut : screen.cuts) {
      Frame frame{dir.read(cut.frame)};
      ASSERT_EQ(frame.bytes.size(), static_cast<size_t>(screen_w * screen_h + 48)) << cut.frame;
      pieces.push_back(dark_on_light(frame, cut.box));
    }
    const std::string image = dir.file("screen.pgm");
    write_pgm(image, blurred(scaled(stacked(pieces))));
    const std::string read = run_tesseract(image);
    const std::string wanted = letters_and_digits(screen.text), got = letters_and_digits(read);
    const double score = 1.0 - static_cast<double>(edit_distance(wanted, got)) / static_cast<double>(wanted.size());
    std::printf("%s: %.1f %% of %zu letters and digits read right\n", screen.name, 100.0 * score, wanted.size());
    EXPECT_GE(score, screen.wanted) << screen.name << "\nwanted: " << screen.text << "\ngot:    " << read;
  }
}

}  // namespace
