/*
 * Feeds marked-up strings to parseRichText and compares the runs it returns, one by one, with the
 * expected text, colour and bold flag. The table of cases starts from white text that is not bold,
 * while a separate test starts from red bold text to show what the base style does outside tags.
 * Both also hold the parser to returning markup it does not accept as literal text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "desktop/RichText.h"

namespace hs {
namespace {

const Vec4 kWhite{1.0f};
const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 kYellow{1.0f, 1.0f, 0.0f, 1.0f};

struct RichCase {
  const char* label;
  std::string input;
  std::vector<TextRun> expected;
};

void PrintTo(const RichCase& c, std::ostream* out) { *out << c.label; }

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoStyledRuns) {
  const RichCase& c = GetParam();
  const std::vector<TextRun> runs = parseRichText(c.input, kWhite, false);
  // A fatal check, because the loop below indexes both vectors by the same i and would run past
  // the shorter one.
  ASSERT_EQ(runs.size(), c.expected.size()) << c.input;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.expected[i].text) << c.input;
    EXPECT_EQ(runs[i].colour, c.expected[i].colour) << c.input << " run " << i;
    EXPECT_EQ(runs[i].bold, c.expected[i].bold) << c.input << " run " << i;
  }
}

// Bold and colour are tracked apart: in bold_crossing_colour the </b> ends bold inside the colour
// span, so "y" is red and bold but "z" is only red. In hex_with_alpha the last pair, 80, is 128,
// hence 128/255.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        RichCase{"plain", "plain", {{"plain", kWhite, false}}},
        RichCase{"hex_colour", "a <color=#ff0000>red</color> b",
                 {{"a ", kWhite, false}, {"red", kRed, false}, {" b", kWhite, false}}},
        RichCase{"named_colour", "<color=yellow>Gold</color>", {{"Gold", kYellow, false}}},
        RichCase{"quoted_upper_case", "<COLOR=\"Yellow\">Gold</color>", {{"Gold", kYellow, false}}},
        RichCase{"hex_with_alpha", "<color=#ff000080>half</color>", {{"half", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}, false}}},
        RichCase{"bold_crossing_colour", "<b>x<color=red>y</b>z</color>",
                 {{"x", kWhite, true}, {"y", kRed, true}, {"z", kRed, false}}},
        RichCase{"nested_colours", "<color=red>a<color=yellow>b</color>c</color>",
                 {{"a", kRed, false}, {"b", kYellow, false}, {"c", kRed, false}}},
        // What is not one of our tags, or closes nothing, stays as written.
        RichCase{"unknown_tags_kept", "1 < 2 </color> <i>x</i> <color=nope>y", {{"1 < 2 </color> <i>x</i> <color=nope>y", kWhite, false}}},
        RichCase{"bad_hex_kept", "<color=#12345>z</b>", {{"<color=#12345>z</b>", kWhite, false}}},
        RichCase{"empty_span", "<color=red></color>", {}}));

// No <b> was opened, so </b> cannot switch off the base bold and stays in the text as one run.
TEST(RichTextBase, BoldTextStaysBoldOutsideTags) {
  const std::vector<TextRun> runs = parseRichText("a</b>b", kRed, true);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "a</b>b");
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[0].colour, kRed);
}

}  // namespace
}  // namespace hs
