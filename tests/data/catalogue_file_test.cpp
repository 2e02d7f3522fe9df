// The star catalogue "stell.dat" as the build generates it, against the star
// data extract it is made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/generated_files.h"

namespace {

constexpr size_t file_size = 40865;

struct SourcePolyline {
  std::string id;
  std::vector<SkyPoint> vertices;
};

std::vector<SourcePolyline> source_polylines() {
  std::vector<SourcePolyline> polylines;
  for (const auto& fields : source_records("lines.txt", ' ')) {
    SourcePolyline p{fields[0], {}};
    for (size_t i = 1; i < fields.size(); ++i) {
      size_t comma = fields[i].find(',');
      p.vertices.push_back(parse_point(fields[i].substr(0, comma), fields[i].substr(comma + 1)));
    }
    polylines.push_back(p);
  }
  return polylines;
}

struct Sections {
  size_t line_end, sentinels_end, messier_end, anchors_end;
};

constexpr uint8_t breaker = 254;

// The catalogue split where its sections should begin, from the sizes of the extract.
class CatalogueFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = data_file("stell.dat");
    if (bytes_.size() == file_size) entries_ = parse_catalogue(bytes_);
    polylines_ = source_polylines();
    size_t i = 0;
    while (i < entries_.size() && entries_[i].code != 255) ++i;
    sections_.line_end = i;
    while (i < entries_.size() && entries_[i].code == 255) ++i;
    sections_.sentinels_end = i;
    sections_.messier_end = i + source_records("messier.txt", ' ').size();
    sections_.anchors_end = sections_.messier_end + source_records("constellations.txt", '\t').size();
  }
  void SetUp() override { ASSERT_EQ(bytes_.size(), file_size); }

  static std::string bytes_;
  static std::vector<CatalogueEntry> entries_;
  static std::vector<SourcePolyline> polylines_;
  static Sections sections_;
};
std::string CatalogueFile::bytes_;
std::vector<CatalogueEntry> CatalogueFile::entries_;
std::vector<SourcePolyline> CatalogueFile::polylines_;
Sections CatalogueFile::sections_;

void expect_at(const CatalogueEntry& e, const SkyPoint& p, const std::string& what) {
  EXPECT_EQ(e.dec, centi_dec(p.dec)) << what;
  EXPECT_EQ(e.ra, centi_ra(p.ra)) << what;
}

TEST_F(CatalogueFile, EveryEntryLiesOnTheSphere) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    EXPECT_GE(entries_[i].dec, -9000) << "entry " << i;
    EXPECT_LE(entries_[i].dec, 9000) << "entry " << i;
    EXPECT_LT(entries_[i].ra, 36000) << "entry " << i;
  }
}

TEST_F(CatalogueFile, LineSectionHoldsEveryVertexOfEveryPolylineInOrder) {
  size_t i = 0;
  for (const SourcePolyline& p : polylines_)
    for (const SkyPoint& v : p.vertices) {
      while (i < sections_.line_end && entries_[i].code == breaker) ++i;
      ASSERT_LT(i, sections_.line_end) << "the line section ends before " << p.id;
      expect_at(entries_[i], v, p.id + " vertex, entry " + std::to_string(i));
      ++i;
    }
  while (i < sections_.line_end && entries_[i].code == breaker) ++i;
  EXPECT_EQ(i, sections_.line_end) << "the line section holds more than the polylines";
}

// Cutting the line section where a code does not continue the one before it
// must give back exactly the source's polylines, with codes within 0..254. A
// polyline whose codes wrapped from 254 to 0 would come back cut in two, as
// the drawing would show it (254 + 1 is 255, never a vertex code).
TEST_F(CatalogueFile, RunsOfCodesAreTheSourcePolylines) {
  std::vector<size_t> run_lengths;
  for (size_t i = 0; i < sections_.line_end; ++i) {
    uint8_t code = entries_[i].code;
    if (code == breaker) continue;
    ASSERT_LE(code, 252) << "entry " << i << ": 253 must stay unused, so that no vertex joins a breaker";
    bool continues = i > 0 && code == entries_[i - 1].code + 1;
    if (continues)
      ++run_lengths.back();
    else
      run_lengths.push_back(1);
  }
  ASSERT_EQ(run_lengths.size(), polylines_.size());
  for (size_t k = 0; k < polylines_.size(); ++k)
    EXPECT_EQ(run_lengths[k], polylines_[k].vertices.size()) << "polyline " << k << " of " << polylines_[k].id;
}

// A drawing joins any two drawn vertices whose codes follow each other, so
// where the codes start again from a lower value, breakers (code 254) must
// stand between, and none anywhere else.
TEST_F(CatalogueFile, BreakersStandWhereTheCodesStartAgain) {
  int last = -1;
  size_t breakers = 0;
  for (size_t i = 0; i < sections_.line_end; ++i) {
    int code = entries_[i].code;
    if (code == breaker) {
      ++breakers;
      continue;
    }
    if (code <= last) {
      EXPECT_GT(breakers, 0u) << "codes start again at entry " << i << " without breakers";
    } else {
      EXPECT_EQ(breakers, 0u) << "breakers before entry " << i << ", where the codes still go up";
    }
    EXPECT_TRUE(breakers == 0 || breakers >= 40) << breakers << " breakers before entry " << i;
    breakers = 0;
    last = code;
  }
}

TEST_F(CatalogueFile, SentinelsFollowTheLineSectionAndNowhereElse) {
  size_t sentinels = sections_.sentinels_end - sections_.line_end;
  EXPECT_GE(sentinels, 40u);
  for (size_t i = sections_.sentinels_end; i < entries_.size(); ++i) EXPECT_NE(entries_[i].code, 255) << "entry " << i;
}

// Farthest distance from a point of the sphere to the nearest entry of [begin, end).
double covering_radius(const std::vector<CatalogueEntry>& entries, size_t begin, size_t end) {
  double worst = 0;
  for (int dec = -90; dec <= 90; dec += 2)
    for (int ra = 0; ra < 360; ra += 2) {
      double nearest = 180;
      for (size_t i = begin; i < end; ++i)
        nearest = std::min(nearest, separation(ra, dec, entries[i].ra / 100.0, entries[i].dec / 100.0));
      worst = std::max(worst, nearest);
    }
  return worst;
}

// Every point of the sphere has a sentinel, and a breaker of each set, within
// 21 degrees: less than the radius of the smallest region that a frame
// accepts above the horizon cut (about 26 degrees).
TEST_F(CatalogueFile, SentinelsAndBreakersCoverTheSphere) {
  EXPECT_LE(covering_radius(entries_, sections_.line_end, sections_.sentinels_end), 21.0) << "sentinels";
  size_t i = 0;
  while (i < sections_.line_end) {
    size_t begin = i;
    while (i < sections_.line_end && entries_[i].code == breaker) ++i;
    if (i > begin) {
      EXPECT_LE(covering_radius(entries_, begin, i), 21.0) << "breakers from entry " << begin;
    }
    while (i < sections_.line_end && entries_[i].code != breaker) ++i;
  }
}

TEST_F(CatalogueFile, MessierObjectsFollowWithCode14) {
  auto objects = source_records("messier.txt", ' ');
  ASSERT_EQ(objects.size(), 110u);
  for (size_t k = 0; k < objects.size(); ++k) {
    const CatalogueEntry& e = entries_[sections_.sentinels_end + k];
    EXPECT_EQ(e.code, 14) << objects[k][0];
    expect_at(e, parse_point(objects[k][1], objects[k][2]), objects[k][0]);
  }
}

// Label n belongs to the n-th Latin name in alphabetical order; Serpens'
// two parts share one label and have one anchor each.
TEST_F(CatalogueFile, AnchorCodesFollowTheAlphabeticalLatinNames) {
  auto features = source_records("constellations.txt", '\t');
  ASSERT_EQ(features.size(), 89u);
  auto base_name = [](const std::string& latin) {
    return latin.rfind("Serpens", 0) == 0 ? std::string("Serpens") : latin;
  };
  std::vector<std::string> names;
  for (const auto& f : features)
    if (names.empty() || names.back() != base_name(f[1])) names.push_back(base_name(f[1]));
  ASSERT_EQ(names.size(), 88u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "the source's Latin names are not alphabetical";
  std::map<int, int> anchors_of_code;
  for (size_t k = 0; k < features.size(); ++k) {
    int code = entries_[sections_.messier_end + k].code;
    int wanted =
        101 + static_cast<int>(std::find(names.begin(), names.end(), base_name(features[k][1])) - names.begin());
    EXPECT_EQ(code, wanted) << features[k][1];
    ++anchors_of_code[code];
  }
  EXPECT_EQ(anchors_of_code.size(), 88u);
  EXPECT_EQ(anchors_of_code[101], 1) << "Andromeda";
  EXPECT_EQ(anchors_of_code[188], 1) << "Vulpecula";
  int serpens = 101 + static_cast<int>(std::find(names.begin(), names.end(), "Serpens") - names.begin());
  EXPECT_EQ(anchors_of_code[serpens], 2);
}

// A label is drawn to the right of its anchor, westward when facing south, so
// the anchor lies east of the label position, within a label's width (at most
// 66 pixels of about 0.1 degrees), and a little north for the label's height.
TEST_F(CatalogueFile, AnchorsLieJustEastOfTheLabelPositions) {
  auto features = source_records("constellations.txt", '\t');
  for (size_t k = 0; k < features.size(); ++k) {
    const CatalogueEntry& e = entries_[sections_.messier_end + k];
    SkyPoint at = parse_point(features[k][3], features[k][4]);
    double east = e.ra / 100.0 - (at.ra < 0 ? at.ra + 360 : at.ra);
    if (east < -180) east += 360;
    double on_sky = east * std::cos(at.dec * M_PI / 180.0);
    EXPECT_GT(on_sky, 0.5) << features[k][1];
    EXPECT_LT(on_sky, 3.5) << features[k][1];
    EXPECT_NEAR(e.dec / 100.0, at.dec + 0.2, 0.05) << features[k][1];
  }
}

// The stars are the brightest of the source, brightest first, filling the catalogue.
TEST_F(CatalogueFile, StarsAreTheBrightestOfTheSource) {
  auto stars = source_records("stars.txt", ' ');
  size_t count = entries_.size() - sections_.anchors_end;
  EXPECT_GE(count, 6500u);
  ASSERT_LE(count, stars.size());
  for (size_t k = 0; k < count; ++k)
    expect_at(entries_[sections_.anchors_end + k], parse_point(stars[k][1], stars[k][2]), "star HIP " + stars[k][0]);
  double last_magnitude = std::stod(stars[count - 1][3]);
  EXPECT_GE(last_magnitude, 6.0) << "the catalogue should reach near the naked-eye limit";
  EXPECT_LE(std::stod(stars[count][3]) - last_magnitude, 0.011) << "a brighter star was left out";
}

TEST_F(CatalogueFile, MagnitudeClassesAreMonotonic) {
  auto stars = source_records("stars.txt", ' ');
  std::set<int> classes;
  double previous_magnitude = -10;
  int previous_code = 0;
  for (size_t i = sections_.anchors_end; i < entries_.size(); ++i) {
    size_t k = i - sections_.anchors_end;
    double magnitude = std::stod(stars[k][3]);
    int code = entries_[i].code;
    ASSERT_LE(code, 12) << "star HIP " << stars[k][0];
    if (magnitude > previous_magnitude) {
      EXPECT_GE(code, previous_code) << "star HIP " << stars[k][0];
    } else {
      EXPECT_EQ(code, previous_code) << "star HIP " << stars[k][0] << " is out of magnitude order";
    }
    previous_magnitude = magnitude;
    previous_code = code;
    classes.insert(code);
  }
  EXPECT_EQ(classes.size(), 13u) << "every class from 0 to 12 is used";
  EXPECT_EQ(entries_.back().code, 12);
}

// Class 0, drawn with arms, is the first-magnitude stars.
TEST_F(CatalogueFile, BrightestClassIsTheFirstMagnitudeStars) {
  struct Named {
    const char* name;
    int hip;
    bool first_magnitude;
  };
  const Named named[] = {{"Sirius", 32349, true},   {"Canopus", 30438, true},    {"Vega", 91262, true},
                         {"Rigel", 24436, true},    {"Betelgeuse", 27989, true}, {"Deneb", 102098, true},
                         {"Polaris", 11767, false}, {"Dubhe", 54061, false},     {"Castor", 36850, false}};
  auto stars = source_records("stars.txt", ' ');
  for (const Named& n : named) {
    size_t k = 0;
    while (k < stars.size() && std::stoi(stars[k][0]) != n.hip) ++k;
    ASSERT_LT(sections_.anchors_end + k, entries_.size()) << n.name;
    EXPECT_EQ(entries_[sections_.anchors_end + k].code == 0, n.first_magnitude) << n.name;
  }
  int first = 0;
  for (size_t i = sections_.anchors_end; i < entries_.size(); ++i) first += entries_[i].code == 0;
  EXPECT_GE(first, 15);
  EXPECT_LE(first, 25);
}

}  // namespace
