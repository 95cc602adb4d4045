// The drawing wrapper: a tiny plotting sheet rendered to each format, read
// back by outside tools (pdffonts, pdfinfo) and by decoding the PNG.
#include "draw/render.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "draw/decoded_png.h"
#include "draw/renderer_loader.h"

namespace tabrelix::draw {
namespace {

// A small sheet with one of each shape: a grid, a dashed line, a circle, a
// turned ellipse, a filled dot, a clip, and labels in both weights.
Drawing tinySheet(int pages = 1) {
  Drawing d{200, 100, "tiny sheet", {}};
  for (int n = 0; n < pages; ++n) {
    Page page;
    for (int x = 0; x <= 200; x += 20) page.add(Line{{double(x), 0}, {double(x), 100}, {0.2}});
    page.add(Clip{Rect{10, 10, 180, 80}});
    page.add(Line{{0, 0}, {200, 100}, {1, black, {4, 2}}});
    page.add(Clip{});
    page.add(Ellipse{{100, 50}, 30, 30, 0, {0.5}, std::nullopt});
    page.add(Ellipse{{100, 50}, 40, 10, 30, {0.5, {1, 0, 0}}, std::nullopt});
    page.add(Ellipse{{100, 50}, 2, 2, 0, {0}, black});
    page.add(Polyline{{{10, 90}, {30, 70}, {50, 90}}, true, {}, Colour{0, 0, 1, 0.5}});
    page.add(Text{{100, 20}, "Fix 12°34.5' N  ↑ → ← ↓", 8, Anchor::centre});
    page.add(Text{{190, 95}, "page " + std::to_string(n + 1), 6, Anchor::right, Weight::bold});
    d.pages.push_back(std::move(page));
  }
  return d;
}

// A file in the test's temporary directory, removed at the end of the test.
struct TempFile {
  std::filesystem::path path;
  explicit TempFile(const std::string& name)
      : path(std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + name)) {}
  ~TempFile() { std::filesystem::remove(path); }
  void write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
};

// The standard output of a shell command.
std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  char buffer[4096];
  std::size_t n;
  while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

TEST(DrawRender, EachFormatStartsWithItsSignature) {
  struct Case {
    Format format;
    std::string signature;
  };
  for (const Case& c : {Case{Format::pdf, "%PDF-"}, Case{Format::png, "\x89PNG\r\n\x1a\n"},
                        Case{Format::svg, "<?xml"}}) {
    const std::string bytes = renderToBytes(tinySheet(), c.format);
    SCOPED_TRACE(c.signature);
    EXPECT_EQ(bytes.substr(0, c.signature.size()), c.signature);
    if (c.format == Format::svg) {
      EXPECT_NE(bytes.find("width=\"200pt\" height=\"100pt\""), std::string::npos);
    }
  }
}

TEST(DrawRender, PdfEmbedsBothWeightsOfTheMonospacedFontAndKeepsEveryPage) {
  TempFile pdf("sheet.pdf");
  pdf.write(renderToBytes(tinySheet(3), Format::pdf));
  const std::string fonts = run("pdffonts " + pdf.path.string());
  // name, type, encoding, emb, sub, uni, object, generation: emb and sub are yes.
  EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono-Bold "), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;
  const std::string info = run("pdfinfo " + pdf.path.string());
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("200 x 100 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           tiny sheet"), std::string::npos) << info;
  const std::string text = run("pdftotext -f 2 -l 2 " + pdf.path.string() + " -");
  EXPECT_NE(text.find("Fix 12°34.5' N"), std::string::npos) << text;
  EXPECT_NE(text.find("page 2"), std::string::npos) << text;
}

// A PDF's outline and links as qpdf reads them (tests/support/pdf_structure.py).
std::string structureOf(const std::string& path) {
  return run("python3 " TABRELIX_SOURCE_DIR "/tests/support/pdf_structure.py " + path);
}

TEST(DrawRender, PdfHasTheOutlineLinksAndDocumentInformation) {
  Drawing d = tinySheet(3);
  d.info = {"The authors", "Plotting, and such", "one, two", "tabrelix 9.9"};
  d.outline = {{"First", 0, 0},
               {"Second", 1, 0},
               {"Under the second", 2, 1},
               {"Deeper °", 2, 2},
               {"Third", 2, 0}};
  d.pages[0].links.push_back({{10, 10, 50, 12}, 2});  // forward, and back again
  d.pages[2].links.push_back({{20, 30, 40, 10}, 0});
  TempFile pdf("linked.pdf");
  pdf.write(renderToBytes(d, Format::pdf));
  EXPECT_NE(run("qpdf --check " + pdf.path.string() + " 2>&1").find("No syntax or stream"),
            std::string::npos);
  // Bookmarks nested as given; links where they were put, to the pages
  // they name (the rectangle in PDF units, from the bottom left).
  EXPECT_EQ(structureOf(pdf.path.string()),
            "outline 0 1 First\n"
            "outline 0 2 Second\n"
            "outline 1 3 Under the second\n"
            "outline 2 3 Deeper °\n"
            "outline 0 3 Third\n"
            "link 1 10 78 60 90 3\n"
            "link 3 20 60 60 70 1\n");
  // A link opens its page at the top-left corner.
  const std::string dests = run("pdfinfo -dests " + pdf.path.string());
  EXPECT_NE(dests.find("   3 [ XYZ    0  100 null      ]"), std::string::npos) << dests;
  const std::string info = run("pdfinfo " + pdf.path.string());
  for (const char* line :
       {"Author:          The authors\n", "Subject:         Plotting, and such\n",
        "Keywords:        one, two\n", "Creator:         tabrelix 9.9\n"}) {
    EXPECT_NE(info.find(line), std::string::npos) << line << info;
  }
}

TEST(DrawRender, PngPutsShapesWherePageUnitsSayAndTurnsEllipsesClockwise) {
  Drawing d{100, 50, "", {}};
  Page page;
  page.add(Box{{0, 0, 20, 10}, {0}, black});           // top-left corner, y downward
  page.add(Ellipse{{70, 25}, 20, 2, 45, {0}, black});  // long axis toward bottom right
  d.pages.push_back(page);
  const Decoded png(renderToBytes(d, Format::png, {.pngDotsPerInch = 144}));
  ASSERT_EQ(png.width(), 200);
  ASSERT_EQ(png.height(), 100);
  EXPECT_TRUE(png.dark(10, 10));              // inside the box (5, 5 pt)
  EXPECT_FALSE(png.dark(10, 90));             // below it
  EXPECT_TRUE(png.dark(140 + 20, 50 + 20));   // 10 pt right of the centre and 10 pt down
  EXPECT_FALSE(png.dark(140 + 20, 50 - 20));  // 10 pt right and 10 pt up
}

TEST(DrawRender, PngEdgesAreWhiteWhereThePageEndsInsideAPixel) {
  Drawing d{100.5, 50.5, "", {Page{}}};  // 101 x 51 pixels at 72 dpi, the last ones half page
  const Decoded png(renderToBytes(d, Format::png, {.pngDotsPerInch = 72}));
  ASSERT_EQ(png.width(), 101);
  ASSERT_EQ(png.height(), 51);
  EXPECT_EQ(png.rgb(100, 25), 0xFFFFFFu);
  EXPECT_EQ(png.rgb(50, 50), 0xFFFFFFu);
}

// A PNG says its resolution (pHYs, pixels per metre, after the header), so
// that it prints at the size of its page; the CRCs worked by zlib.crc32.
TEST(DrawRender, PngSaysItsResolution) {
  struct Case {
    double dotsPerInch;
    std::string chunk;
  };
  for (const Case& c :
       {Case{96, std::string("\0\0\0\x09pHYs\0\0\x0e\xc4\0\0\x0e\xc4\x01\x95\x2b\x0e\x1b", 21)},
        Case{300, std::string("\0\0\0\x09pHYs\0\0\x2e\x23\0\0\x2e\x23\x01", 17)}}) {
    SCOPED_TRACE(c.dotsPerInch);
    const std::string png =
        renderToBytes(tinySheet(), Format::png, {.pngDotsPerInch = c.dotsPerInch});
    EXPECT_EQ(png.substr(33, c.chunk.size()), c.chunk);  // after the signature and IHDR
  }
}

// An SVG keeps its text as text (searchable, readable aloud), each held to
// the font's advance, and carries the drawing's title; xmllint reads it.
TEST(DrawRender, SvgKeepsTextAsTextAndHasATitle) {
  Drawing d = tinySheet();
  d.title = "Sheet <1> & 2";
  d.pages[0].add(Text{{10, 10}, "A & B <c>", 8});
  const std::string svg = renderToBytes(d, Format::svg);
  EXPECT_NE(svg.find("<title>Sheet &lt;1&gt; &amp; 2</title>"), std::string::npos);
  EXPECT_NE(svg.find(">Fix 12°34.5' N  ↑ → ← ↓</text>"), std::string::npos);
  EXPECT_NE(svg.find(">A &amp; B &lt;c&gt;</text>"), std::string::npos);
  EXPECT_NE(
      svg.find("textLength=\"" + std::to_string(static_cast<int>(9 * textWidthPt("0", 8))) + "."),
      std::string::npos);
  EXPECT_EQ(svg.find("<symbol"), std::string::npos);  // no glyphs drawn as outlines
  TempFile file("sheet.svg");
  file.write(svg);
  EXPECT_EQ(run("xmllint --noout '" + file.path.string() + "' 2>&1; echo $?"), "0\n");
}

TEST(DrawRender, SvgAndPngShowTheChosenPage) {
  const Drawing d = tinySheet(2);
  EXPECT_NE(renderToBytes(d, Format::svg, {.pageIndex = 0}),
            renderToBytes(d, Format::svg, {.pageIndex = 1}));
  EXPECT_THROW(renderToBytes(d, Format::png, {.pageIndex = 2}), DrawError);
}

TEST(DrawRender, TextWidthIsOneAdvancePerCharacterAndGrowsWithSize) {
  const double one = textWidthPt("0", 10);
  EXPECT_NEAR(one, 10 * 1233.0 / 2048, 0.01);  // the font's advance is 1233 of 2048 units
  EXPECT_NEAR(textWidthPt("12°34.5'", 10), 8 * one, 1e-9);
  EXPECT_NEAR(textWidthPt("↑", 20, Weight::bold), 2 * one, 1e-9);
}

TEST(DrawRender, MalformedDrawingsAreRefusedWithAReason) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Drawing drawing;
    Format format;
    RenderOptions options;
  };
  auto withShape = [](Shape s) {
    Drawing d = tinySheet();
    d.pages[0].shapes.push_back(std::move(s));
    return d;
  };
  const Case cases[] = {
      {"no pages", Drawing{100, 100, "", {}}, Format::pdf, {}},
      {"no width",
       [] {
         Drawing d = tinySheet();
         d.widthPt = 0;
         return d;
       }(),
       Format::pdf,
       {}},
      {"NaN in a line", withShape(Line{{0, nan}, {1, 1}}), Format::pdf, {}},
      {"negative radius", withShape(Ellipse{{0, 0}, -1, 1}), Format::svg, {}},
      {"broken UTF-8", withShape(Text{{0, 0}, "12\xC2"}), Format::pdf, {}},
      {"overlong UTF-8", withShape(Text{{0, 0}, "\xC0\xAF"}), Format::png, {}},
      {"zero text size", withShape(Text{{0, 0}, "x", 0}), Format::pdf, {}},
      {"no such page", tinySheet(), Format::svg, {.pageIndex = 1}},
      {"PNG too large", tinySheet(), Format::png, {.pngDotsPerInch = 1e5}},
      {"PNG resolution 0", tinySheet(), Format::png, {.pngDotsPerInch = 0}},
      {"a link to no page",
       [] {
         Drawing d = tinySheet(2);
         d.pages[0].links.push_back({{0, 0, 10, 10}, 2});
         return d;
       }(),
       Format::pdf,
       {}},
      {"a link of no size",
       [] {
         Drawing d = tinySheet();
         d.pages[0].links.push_back({{0, 0, -1, 10}, 0});
         return d;
       }(),
       Format::svg,
       {}},
      {"a bookmark to no page",
       [] {
         Drawing d = tinySheet();
         d.outline = {{"One", 1, 0}};
         return d;
       }(),
       Format::pdf,
       {}},
      {"a bookmark two levels down",
       [] {
         Drawing d = tinySheet();
         d.outline = {{"One", 0, 0}, {"Two", 0, 2}};
         return d;
       }(),
       Format::pdf,
       {}},
      {"a bookmark without a title",
       [] {
         Drawing d = tinySheet();
         d.outline = {{"", 0, 0}};
         return d;
       }(),
       Format::pdf,
       {}},
      {"an author not in UTF-8",
       [] {
         Drawing d = tinySheet();
         d.info.author = "\xFF";
         return d;
       }(),
       Format::pdf,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(renderToBytes(c.drawing, c.format, c.options), DrawError);
  }
}

TEST(DrawRender, ARefusingSinkEndsTheRenderingAndIsNotCalledAgain) {
  for (Format format : {Format::pdf, Format::svg, Format::png}) {
    int calls = 0;
    EXPECT_THROW(render(tinySheet(2), format,
                        [&](std::string_view) {
                          ++calls;
                          return false;
                        }),
                 DrawError);
    EXPECT_EQ(calls, 1);
  }
}

// A PDF with links and an outline whose sink refuses part way (a full disk,
// a file size limit), at any point of the document: the rendering ends in
// a DrawError, never in an abort, and the sink is not called again.
TEST(DrawRender, APdfCutShortAnywhereEndsInItsFault) {
  Drawing d = tinySheet(24);
  for (std::size_t n = 0; n < d.pages.size(); ++n) {
    d.outline.push_back({"Page " + std::to_string(n + 1), n, 0});
    d.pages[n].links.push_back({{10, 10, 50, 12}, (n + 7) % d.pages.size()});
  }
  const std::size_t whole = renderToBytes(d, Format::pdf).size();
  for (std::size_t cut = 0; cut < whole; cut += whole / 97 + 1) {
    SCOPED_TRACE(cut);
    std::size_t taken = 0;
    bool refused = false, calledAfter = false;
    EXPECT_THROW(render(d, Format::pdf,
                        [&](std::string_view bytes) {
                          calledAfter = calledAfter || refused;
                          if (taken + bytes.size() > cut) return !(refused = true);
                          taken += bytes.size();
                          return true;
                        }),
                 DrawError);
    EXPECT_FALSE(calledAfter);
  }
}

// The renderer runs behind a door no exception crosses: what the caller's
// own sink or page count throws stops the rendering and reaches the caller
// as it was thrown, not as a DrawError.
TEST(DrawRender, TheCallersOwnExceptionComesBackThroughTheRenderer) {
  const auto diskFull = [](std::string_view) -> bool { throw std::range_error("disk full"); };
  for (Format format : {Format::pdf, Format::svg, Format::png}) {
    SCOPED_TRACE(static_cast<int>(format));
    try {
      render(tinySheet(2), format, diskFull);
      ADD_FAILURE() << "no exception";
    } catch (const std::range_error& e) {
      EXPECT_STREQ(e.what(), "disk full");
    }
  }
  int pages = 0;
  const RenderOptions stopAtTwo{.onPage = [&](std::size_t done, std::size_t) {
    pages = static_cast<int>(done);
    if (done == 2) throw std::length_error("interrupted");
  }};
  EXPECT_THROW(renderToBytes(tinySheet(3), Format::pdf, stopAtTwo), std::length_error);
  EXPECT_EQ(pages, 2);
}

// A drawing object of another version, or built from another drawing.h, is
// refused before any of its functions is called, with a reason that says so.
TEST(DrawRender, AnObjectOfAnotherVersionOrLayoutIsRefused) {
  const abi::EntryPoints& ours = loadedRenderer();
  EXPECT_EQ(&checkedEntryPoints(&ours, "ours"), &ours);
  abi::EntryPoints older = ours;
  older.version = abi::kVersion + 1;
  abi::EntryPoints otherBuild = ours;
  otherBuild.layout ^= 1;
  const std::pair<const abi::EntryPoints*, std::string> cases[] = {
      {nullptr, "/x/tabrelix-draw.so gives no entry points"},
      {&older, "/x/tabrelix-draw.so is of interface version " + std::to_string(abi::kVersion + 1) +
                   ", this program needs version " + std::to_string(abi::kVersion)},
      {&otherBuild, "of another build"},
  };
  for (const auto& [table, reason] : cases) {
    try {
      checkedEntryPoints(table, "/x/tabrelix-draw.so");
      ADD_FAILURE() << reason << ": accepted";
    } catch (const DrawError& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(DrawRender, ReportsEachPageAsItIsDone) {
  std::vector<std::pair<std::size_t, std::size_t>> seen;
  renderToBytes(tinySheet(3), Format::pdf,
                {.onPage = [&](std::size_t done, std::size_t of) { seen.emplace_back(done, of); }});
  EXPECT_EQ(seen, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST(DrawRender, FormatComesFromTheFileNameExtension) {
  EXPECT_EQ(formatForFileName("sheet.pdf"), Format::pdf);
  EXPECT_EQ(formatForFileName("dir.v2/Sheet.SVG"), Format::svg);
  EXPECT_EQ(formatForFileName("a.b.png"), Format::png);
  EXPECT_EQ(formatForFileName("sheet.jpeg"), std::nullopt);
  EXPECT_EQ(formatForFileName("pdf"), std::nullopt);
}

}  // namespace
}  // namespace tabrelix::draw
