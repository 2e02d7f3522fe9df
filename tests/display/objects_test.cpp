// The drawing of one object: the line section, the star glyphs and the labels.
#include "display/objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/horizon.h"
#include "platform/graphics.h"
#include "support/case_fixture.h"
#include "support/plane_snapshots.h"

namespace {

// The meaning of code depends on what came before: until a 255 arrives it numbers a vertex of a
// line figure, and afterwards it selects a star glyph or a label.
struct Vertex {
  int16_t x, y;
  uint8_t code;
};

struct Segment {
  int from, to;  // indices into the case's vertices
};

// The vertices are passed to draw_object in order, and the segments state which pairs must end up
// joined. An empty segment list means that no line may appear.
struct LineCase {
  const char* name;
  std::vector<Vertex> vertices;
  std::vector<Segment> segments;
};

// Drawing an object depends on state kept between calls: the line section, horizon_row, and the
// library's colour and line style. start_case sets all of them, so each case in a loop must call
// it again.
class ObjectDrawing : public CaseFixture {
 protected:
  void start_case() override {
    clear_screen_planes();
    reset_line_state();
    // 478 is the lowest row on which a star is accepted, so it serves as the setting without a
    // horizon.
    horizon_row = 478;
    setcolor(15);
    setlinestyle(solid_line, 0, 1);
  }
  // The line style belongs to the graphics library and would carry over into later tests.
  void TearDown() override { setlinestyle(dotted_line, 1, 1); }
  // Ends the line section so that later objects are stars and labels.
  void end_line_section() { draw_object(0, 0, 255); }
};

TEST_F(ObjectDrawing, LineSectionJoinsOnlyConsecutiveCodes) {
  // A vertex is joined to the one before only if its code is exactly one higher. In 3, 9, 10, 11
  // the step from 3 to 9 breaks the chain, and 10 and 11 then join on. Position plays no part, so
  // vertices off the screen or below the horizon still produce lines.
  const LineCase cases[] = {
      {"3, 4, 5 give two segments", {{10, 10, 3}, {100, 40, 4}, {200, 20, 5}}, {{0, 1}, {1, 2}}},
      {"3, 5 give none", {{10, 10, 3}, {100, 40, 5}}, {}},
      {"a first vertex 0 is not joined (254 + 1 = 255)", {{10, 10, 0}, {100, 40, 1}}, {{0, 1}}},
      {"254 then 0 are not joined", {{10, 10, 253}, {100, 40, 254}, {200, 20, 0}}, {{0, 1}}},
      {"equal codes are not joined", {{10, 10, 7}, {100, 40, 7}, {200, 20, 8}}, {{1, 2}}},
      {"a new figure starts at a break", {{10, 10, 3}, {100, 40, 9}, {200, 20, 10}, {300, 90, 11}}, {{1, 2}, {2, 3}}},
      {"vertices off the screen and below the horizon still join",
       {{-25, 100, 20}, {300, 470, 21}, {660, 505, 22}, {400, 300, 23}},
       {{0, 1}, {1, 2}, {2, 3}}},
      {"after 255 nothing is a vertex", {{10, 10, 3}, {100, 40, 255}, {200, 20, 4}, {300, 90, 5}}, {}},
  };
  for (const LineCase& c : cases) {
    start_case();
    // Set after start_case, which puts 478 there. With 439, the vertices at y 470 and 505 really
    // lie below the horizon.
    horizon_row = 439;
    for (const Vertex& v : c.vertices) draw_object(v.x, v.y, v.code);
    PlaneSnapshot drawn = snapshot_planes();
    // The expected lines are drawn by the library itself with the colour and style still in force,
    // so only the choice of segments is under test.
    clear_screen_planes();
    // Stars after the section: in the last case codes 4 and 5 are single pixels.
    bool ended = false;
    for (const Vertex& v : c.vertices) {
      // ended is updated after this check, so the 255 itself leaves no pixel. In the last case
      // code 4 then gives a pixel of slot 15 - 4 = 11 and code 5 one of slot 10.
      if (ended && v.y <= 439) putpixel(v.x, v.y, 15 - v.code);
      ended = ended || v.code == 255;
    }
    for (const Segment& s : c.segments) {
      line(c.vertices[s.from].x, c.vertices[s.from].y, c.vertices[s.to].x, c.vertices[s.to].y);
    }
    EXPECT_EQ(differing_pixels(drawn, snapshot_planes()), 0) << c.name;
  }
}

// A frame starts with no previous vertex: whatever the last frame ended on, and
// whatever code the new frame's first vertex has, nothing joins across frames.
TEST_F(ObjectDrawing, ANewFrameNeverJoinsTheLastOne) {
  struct FrameCase {
    const char* name;
    uint8_t last_code;   // the last vertex of the frame before
    uint8_t first_code;  // the first vertex of the new frame
  };
  // 0 then 1 and 5 then 6 would join if the reset did nothing. A first code of 1 would also join
  // if the reset merely stored 0 as the previous code, and a first code of 0 would if it stored
  // 255 and the sum wrapped at eight bits.
  const FrameCase cases[] = {
      {"the new frame starts with code 1 after a 0", 0, 1},
      {"the new frame starts with code 1 after a 7", 7, 1},
      {"the new frame continues the last code", 5, 6},
      {"the new frame starts with code 0", 252, 0},
  };
  for (const FrameCase& c : cases) {
    start_case();
    const PlaneSnapshot blank = snapshot_planes();
    draw_object(20, 20, c.last_code);
    reset_line_state();
    // A lone vertex draws nothing, so the screen must still equal the blank snapshot.
    draw_object(300, 200, c.first_code);
    EXPECT_EQ(differing_pixels(snapshot_planes(), blank), 0)
        << c.name << ": a line joins the new frame's first vertex to the frame before";
  }
}

TEST_F(ObjectDrawing, LinesUseTheCurrentColourAndStyle) {
  setlinestyle(dotted_line, 1, 1);
  draw_object(100, 100, 1);
  draw_object(131, 100, 2);
  int lit = 0;
  // Both end points are included, which makes 32 pixels, and half of them are lit. Only slot 15,
  // the current colour, is counted.
  for (int x = 100; x <= 131; ++x) lit += screen_pixel(x, 100) == 15;
  EXPECT_EQ(lit, 16) << "two on, two off over 32 pixels";
}

struct GlyphPixel {
  int dx, dy;
  uint8_t slot;
};

// The wanted 3 x 3 neighbourhood of a glyph: centre, arms, corners.
std::vector<GlyphPixel> glyph_pixels(uint8_t centre, uint8_t arms, uint8_t corners) {
  return {{0, 0, centre},  {1, 0, arms},     {0, 1, arms},      {-1, 0, arms},   {0, -1, arms},
          {1, 1, corners}, {-1, 1, corners}, {-1, -1, corners}, {1, -1, corners}};
}

// The glyph must have been drawn at (100, 100) on a clear screen; that centre is fixed here and in
// the callers.
void expect_glyph(const char* mode, int code, uint8_t centre, uint8_t arms, uint8_t corners) {
  for (const GlyphPixel& p : glyph_pixels(centre, arms, corners)) {
    EXPECT_EQ(screen_pixel(100 + p.dx, 100 + p.dy), p.slot)
        << mode << " code " << code << " pixel (" << p.dx << ", " << p.dy << ")";
  }
}

// Codes 1 to 12 are single pixels of slot 15 - code, from 14 down to 3. Codes 0 and 14 add arms to
// a centre of slot 14. Code 13 is skipped because it has no glyph.
TEST_F(ObjectDrawing, PlainGlyphTable) {
  for (int code = 0; code <= 14; ++code) {
    if (code == 13) continue;
    start_case();
    // Needed after every start_case, because the reset opens a new line section in which these
    // codes would count as vertices.
    end_line_section();
    draw_object(100, 100, static_cast<uint8_t>(code));
    if (code == 14) {
      expect_glyph("plain", code, 14, 12, 0);
    } else if (code == 0) {
      expect_glyph("plain", code, 14, 8, 0);
    } else {
      expect_glyph("plain", code, static_cast<uint8_t>(15 - code), 0, 0);
    }
  }
}

TEST_F(ObjectDrawing, BrightGlyphTable) {
  for (int code = 0; code <= 14; ++code) {
    if (code == 13) continue;
    start_case();
    end_line_section();
    // The section was ended through draw_object, yet it holds for draw_object_bright too: both
    // share the same line state.
    draw_object_bright(100, 100, static_cast<uint8_t>(code));
    const uint8_t arms_of_first[3] = {11, 10, 8};
    if (code == 14) {
      expect_glyph("bright", code, 14, 12, 9);
    } else if (code <= 2) {
      expect_glyph("bright", code, 14, arms_of_first[code], 0);
    } else {
      // Codes 3 to 12 are single pixels two slots higher than in plain mode, for example 17 - 12 =
      // 5 instead of 3.
      expect_glyph("bright", code, static_cast<uint8_t>(17 - code), 0, 0);
    }
  }
}

TEST_F(ObjectDrawing, GlyphsReplaceWhatWasThere) {
  for (int x = 98; x <= 102; ++x) {
    for (int y = 98; y <= 102; ++y) putpixel(x, y, 15);
  }
  end_line_section();
  draw_object(100, 100, 12);
  // Slot 3 over slot 15 must read 3. If the glyph only added its bits, the pixel would stay at 15.
  EXPECT_EQ(screen_pixel(100, 100), 3);
  EXPECT_EQ(screen_pixel(101, 100), 15) << "a single-pixel glyph leaves its neighbours";
}

struct PlacementCase {
  const char* name;
  int16_t x, y, horizon;
  bool drawn;
};

// The limits apply to the centre alone. A star on horizon row 439 keeps its lower arm on row 440,
// but a centre on row 440 draws nothing at all.
TEST_F(ObjectDrawing, StarsStayOnTheScreenAndAboveTheHorizon) {
  const PlacementCase cases[] = {
      {"on the horizon row", 300, 439, 439, true},
      {"one below the horizon row", 300, 440, 439, false},
      {"row 478 without a horizon", 300, 478, 478, true},
      {"row 479 without a horizon", 300, 479, 478, false},
      {"row 0", 300, 0, 478, true},
      {"row -1", 300, -1, 478, false},
      {"column 639", 639, 200, 478, true},
      {"column 640", 640, 200, 478, false},
      {"column 0", 0, 200, 478, true},
      {"column -1", -1, 200, 478, false},
  };
  for (const PlacementCase& c : cases) {
    start_case();
    horizon_row = c.horizon;
    end_line_section();
    draw_object(c.x, c.y, 14);
    int lit = 0;
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) lit += screen_pixel(x, y) != 0;
    }
    // The glyph has five lit pixels, a centre and four arms. At column 0, column 639 or row 0 one
    // arm falls off the screen and four remain; the whole-screen count would also expose an arm
    // that wrapped to the other side.
    int on_screen = 0;
    for (const GlyphPixel& p : glyph_pixels(14, 12, 0)) {
      int x = c.x + p.dx, y = c.y + p.dy;
      if (p.slot && x >= 0 && x < screen_width && y >= 0 && y < screen_height) ++on_screen;
    }
    EXPECT_EQ(lit, c.drawn ? on_screen : 0) << c.name;
    if (c.drawn) {
      EXPECT_EQ(screen_pixel(c.x, c.y), 14) << c.name;
    }
  }
}

// ---- labels ----

// A distinct byte for every position of every glyph; the unused bytes around
// the glyphs are all ones, so reading them would show.
uint8_t glyph_byte(int code, int variant, int i) {
  // The sum is cut to eight bits: code 120, variant 2, byte 10 gives 1 + 57 + 194 + 110 = 362,
  // stored as 106.
  return static_cast<uint8_t>(1 + (code - 101) * 3 + variant * 97 + i * 11);
}

class LabelDrawing : public ObjectDrawing {
 protected:
  void start_case() override {
    ObjectDrawing::start_case();
    std::memset(LabelGlyphs, 0xFF, sizeof LabelGlyphs);
    for (int k = 0; k < 4; ++k) {
      for (int code = 101; code <= 188; ++code) {
        // A glyph is 5 rows of 9 bytes, 45 in all, and 88 codes make a variant of 3960 bytes. The
        // four variants follow one another from offset 194, so code 102 of variant 1 starts at 194
        // + 3960 + 45 = 4199.
        for (int i = 0; i < 45; ++i) LabelGlyphs[194 + 3960 * k + 45 * (code - 101) + i] = glyph_byte(code, k, i);
      }
    }
    // This has to follow the base class's start_case, which opens a new line section; without it
    // the label codes would be taken as vertices.
    end_line_section();
  }
};

struct LabelCase {
  const char* name;
  int16_t x, y;
  uint8_t code;
  int variant, column, rows;  // rows 0: nothing drawn
};

TEST_F(LabelDrawing, VariantsColumnsAndCuts) {
  // The column is x / 8 and the variant (x mod 8) / 2: x 12 gives column 1 and variant 2. A label
  // is 9 bytes wide, so column 71 is the last that fits in 80. From y 476 only rows 476 to 479
  // exist, hence four rows.
  const LabelCase cases[] = {
      {"x 0: variant 0 at column 0", 0, 100, 101, 0, 0, 5},
      {"x 5: variant 2 at column 0", 5, 100, 120, 2, 0, 5},
      {"x 12: variant 2 at column 1", 12, 100, 120, 2, 1, 5},
      {"x 7: variant 3 at column 0", 7, 100, 150, 3, 0, 5},
      {"x 575: column 71", 575, 100, 188, 3, 71, 5},
      {"x 576 would cross the right edge", 576, 100, 188, 0, 72, 0},
      {"y 476 shows four rows", 300, 476, 140, 2, 37, 4},
      {"y 478 is refused even on the horizon row", 300, 478, 140, 2, 37, 0},
      {"code 13 has no glyph", 300, 100, 13, 0, 0, 0},
      {"code 15 has no glyph", 300, 100, 15, 0, 0, 0},
      {"code 100 has no glyph", 300, 100, 100, 0, 0, 0},
      {"code 189 draws nothing", 300, 100, 189, 0, 0, 0},
      {"code 254 draws nothing", 300, 100, 254, 0, 0, 0},
  };
  for (const LabelCase& c : cases) {
    start_case();
    draw_object(c.x, c.y, c.code);
    PlaneSnapshot drawn = snapshot_planes();
    clear_screen_planes();
    for (int r = 0; r < c.rows; ++r) {
      for (int j = 0; j < 9; ++j) {
        // Only plane 0 is filled, which makes the label slot 1 on a clear screen.
        screen_planes[0][(c.y + r) * plane_row_bytes + c.column + j] = glyph_byte(c.code, c.variant, 9 * r + j);
      }
    }
    EXPECT_EQ(differing_pixels(drawn, snapshot_planes()), 0) << c.name;
  }
}

TEST_F(LabelDrawing, BothModesDrawTheSameLabelOverWhatIsThere) {
  for (int y = 200; y < 205; ++y) {
    // The painted area is exactly the label's 72 x 5 pixels. x 80 is a multiple of 8, so variant 0
    // is used.
    for (int x = 80; x < 152; ++x) putpixel(x, y, 6);
  }
  draw_object_bright(80, 200, 101);
  for (int r = 0; r < 5; ++r) {
    for (int j = 0; j < 9; ++j) {
      for (int bit = 0; bit < 8; ++bit) {
        bool inked = glyph_byte(101, 0, 9 * r + j) & (0x80 >> bit);
        // Ink must read 1 over slot 6, so planes 1 and 2 are cleared under it; merely adding the
        // ink would give 7. Pixels without ink keep the 6.
        ASSERT_EQ(screen_pixel(80 + 8 * j + bit, 200 + r), inked ? 1 : 6);
      }
    }
  }
}

}  // namespace
