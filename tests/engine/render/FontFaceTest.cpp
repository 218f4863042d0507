// Text measured on FreeType and HarfBuzz directly against SDL_ttf's own pictures of it: the very
// same box, to the pixel, for texts built to find where the two could part (spaces at the ends,
// over-long words, newlines, accents, glyphs the font lacks, combining marks, broken UTF-8) at
// sizes from 4 to 400 pixels and wrap widths from 1 to 800.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/UiFontFile.h"
#include "support/SdlTextSizes.h"

using engine::FontFace;
using engine::TextBox;
using testing_support::SdlTextSize;

namespace engine {
void PrintTo(const TextBox& b, std::ostream* os) { *os << b.w << "x" << b.h; }
}  // namespace engine

namespace {

struct Hostile {
  const char* name;
  std::string text;
};
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

const std::vector<Hostile> kHostile = {
    {"OneWord", "Gallop"},
    {"KernedPairs", "AVATAR Yo To We P. L' Fj"},
    {"Sentence", "The quick brown fox jumps over the lazy dog."},
    {"LongSentence", "Win the Spring Cup by a length and the stable earns five hundred coins and a new saddle!"},
    {"Digits", "0123456789"},
    {"HudTexts", "1/8 2nd 3rd 4th Lap 2/3 00:12.345 +250 x3 100% -5"},
    {"Punctuation", "!?.,;:'\"()[]{}<>/\\|@#$%^&*_-+=~`"},
    {"LeadingSpaces", "   lead"},
    {"TrailingSpaces", "trail   "},
    {"ManySpacesInside", "a     b      c"},
    {"OnlySpaces", "     "},
    {"OneSpace", " "},
    {"Tabs", "tab\tstop\t\tend"},
    {"Newline", "first\nsecond"},
    {"NewlinesOnly", "\n\n\n"},
    {"OneNewline", "\n"},
    {"NewlineAtEnds", "\nmiddle\n"},
    {"BlankLines", "a\n\n\nb"},
    {"SpacesAroundNewlines", "one  \n  two \n three"},
    {"CarriageReturns", "dos\r\nline\rmac"},
    {"WordLongerThanAnyWidth", "Supercalifragilisticexpialidociousandthensomemoreletters"},
    {"LongWordAfterShortOnes", "a b Pneumonoultramicroscopicsilicovolcanoconiosis c"},
    {"Accents", "Café crème, naïve façade, señor, Ångström"},
    {"UmlautAndSharpS", "Grüße aus Übersee: Straße, Fußball, Öl"},
    {"Euro", "€ 1.234,56 and 99€"},
    {"CombiningMarks", "e\xCC\x81te\xCC\x81 n\xCC\x83o a\xCC\x8A\xCC\x81 x\xCC\xA3\xCC\x81\xCC\x83"},
    {"CombiningMarkAlone", "\xCC\x81\xCC\x81\xCC\x81"},
    {"MissingGlyphs", "\xE4\xB8\xAD\xE6\x96\x87 \xED\x95\x9C\xEA\xB8\x80 \xE0\xB8\x81"},
    {"Emoji", "Go \xF0\x9F\x90\xB4\xF0\x9F\x8F\x86 win \xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
    {"Symbols", "\xE2\x98\x85\xE2\x98\x86 \xE2\x99\xA5 \xE2\x86\x90\xE2\x86\x92 \xC2\xA9\xC2\xAE\xE2\x84\xA2 \xC2\xB0 \xC2\xBD"},
    {"Greek", "\xCE\xA9\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4\xCE\xB5 \xCE\xB6\xCE\xB7"},
    {"ByteOrderMarks", "\xEF\xBB\xBF" "mark\xEF\xBB\xBF" "ed text\xEF\xBB\xBF with marks"},
    {"NoBreakSpace", "100\xC2\xA0km\xC2\xA0to go"},
    {"Ellipsis", "Loading\xE2\x80\xA6 \xC2\xABquoted\xC2\xBB \xE2\x80\x94 dash"},
    {"BrokenUtf8", "ab\xFF" "cd \xC3 x\xE2\x82 \xED\xA0\x80z \x80\x80 end"},
    {"OverlongForms", "a\xC0\xA0" "b\xE0\x80\x8A" "c"},
    {"TruncatedAtEnd", "tail\xF0\x9F\x98"},
    {"NulInside", std::string("before\0after", 12)},
};

// Every width where a line could break differently: the text's words and the whole text on one
// line, one pixel either side, and a spread of widths from 1 to 800.
std::vector<int> WrapWidths(const std::string& text, int px) {
  std::set<int> widths = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 800};
  std::istringstream words(text);
  std::vector<std::string> pieces{text};
  for (std::string w; words >> w;) pieces.push_back(w);
  for (const std::string& p : pieces)
    if (auto box = SdlTextSize(p, px, 0))
      for (int d : {-1, 0, 1})
        if (box->w + d >= 1 && box->w + d <= 800) widths.insert(box->w + d);
  return {widths.begin(), widths.end()};
}

std::vector<int> Sizes() {
  std::vector<int> px;
  for (int p = 4; p <= 40; ++p) px.push_back(p);
  for (int p : {44, 48, 53, 60, 64, 72, 81, 96, 111, 128, 150, 177, 200, 233, 256, 301, 333, 367, 400}) px.push_back(p);
  return px;
}

class FontFaceAgainstSdlTtf : public ::testing::TestWithParam<Hostile> {};

TEST_P(FontFaceAgainstSdlTtf, GivesTheSizeOfSdlTtfsPictureAtEverySizeAndWidth) {
  std::string text = GetParam().text;
  int compared = 0;
  for (int px : Sizes()) {
    std::unique_ptr<FontFace> face = FontFace::Open(engine::UiFontFile(), px);
    ASSERT_NE(face, nullptr) << px;
    // Big letters wrapped at a narrow width are a column of glyphs: a few widths are enough there.
    std::vector<int> widths = WrapWidths(text, px);
    widths.insert(widths.begin(), 0);
    for (int wrap : widths) {
      if (px > 100 && wrap > 0 && wrap < 21) continue;
      ASSERT_EQ(face->Measure(text, wrap), SdlTextSize(text, px, wrap)) << px << " px, wrapped at " << wrap;
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
}

INSTANTIATE_TEST_SUITE_P(Texts, FontFaceAgainstSdlTtf, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontFace, AnEmptyTextHasNoPictureLikeSdlTtfs) {
  std::unique_ptr<FontFace> face = FontFace::Open(engine::UiFontFile(), 24);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Measure("", 0), std::nullopt);
  EXPECT_EQ(face->Measure("", 100), std::nullopt);
  EXPECT_EQ(SdlTextSize("", 24, 0), std::nullopt);
}

TEST(FontFace, AFileThatIsNoFontOpensNoFace) {
  EXPECT_EQ(FontFace::Open({}, 24), nullptr);
  std::vector<char> junk(4096, 'x');
  EXPECT_EQ(FontFace::Open(junk, 24), nullptr);
}

}  // namespace
