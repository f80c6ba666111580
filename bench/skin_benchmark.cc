// How loading, editing and saving a skin file scale with its size, and how
// SkinDocument::ReplaceAll scales with its matches. bench/run.sh builds this
// in Release, runs it and checks the figures against the targets.
//
// The texts are the demo skins grown to size: rows of an ordinary skin table
// go in after the root element's opening line and before its closing one, so
// every anchor is there once, searches cross half the padding and inserts
// move the other half.
//
// Extra flags, besides Google Benchmark's own:
//   --scratch=DIR        where the load and save files go (default: a folder
//                        in the system's temporary folder)
//   --write-skins=DIR --main-bytes=N
//                        only writes the three skin files as the messenger
//                        keeps them, Main_View.xml grown to about N bytes,
//                        and exits; bench/run.sh builds its installation so.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include <malloc.h>
#include <unistd.h>

#include "platform/wide.h"
#include "skin/skin_document.h"
#include "skin/skin_encoding.h"
#include "skin/skin_plausibility.h"
#include "skin/skin_recipes.h"
#include "skin/skin_status.h"

namespace {

namespace fs = std::filesystem;
using platform::WideString;
using platform::WideView;

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1024 * kKiB;
constexpr std::int64_t kSizes[] = {64 * kKiB, 1 * kMiB, 16 * kMiB, 64 * kMiB};

// ReplaceAll's pattern, found nowhere in the padding, and a longer
// replacement so the text grows as it is rebuilt.
constexpr WideView kPattern = u"height=\"62\"";
constexpr WideView kReplacement = u"height=\"00\" visible=\"false\"";
// A million matches in the largest text; smaller texts of the dense series
// get as many per megabyte.
constexpr std::int64_t kDenseMatches = 1000000;

fs::path scratchFolder;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    std::exit(2);
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::cerr << "cannot write " << path << "\n";
    std::exit(2);
  }
}

// Through the product's own decoder: the sources are UTF-8 with LF.
WideString FromUtf8(std::string_view utf8) {
  return DecodeSkinBytes("\xEF\xBB\xBF" + std::string(utf8)).text;
}

// The bytes a UTF-8 line takes once written as the messenger keeps it:
// UTF-16LE, LF as CR LF. The padding holds no character outside the BMP.
std::int64_t SavedBytes(std::string_view utf8) {
  std::int64_t bytes = 0;
  for (unsigned char c : utf8) {
    if (c < 0x80) bytes += c == '\n' ? 4 : 2;
    else if (c >= 0xC0) bytes += 2;
  }
  return bytes;
}

// About `bytes` of table rows as the messenger's skins have them, none of
// them holding a recipe's anchor or kPattern.
std::string PaddingRows(std::int64_t bytes, std::string_view name) {
  std::string rows;
  std::int64_t saved = 0;
  for (std::int64_t i = 0; saved < bytes; ++i) {
    const std::string n = std::to_string(i);
    std::string row = "    <tr name=\"" + std::string(name) + "_" + n + "_tr\" height=\"24\">\n"
                      "      <td width=\"40\"><image name=\"buddy_icon_" + n +
                      "\" src_image_path=\"buddy_online.bmp\" /></td>\n"
                      "      <td width=\"120\"><text name=\"buddy_name_" + n +
                      "\" value=\"톨벡 친구 " + n + "\"/></td>\n"
                      "    </tr>\n";
    saved += SavedBytes(row);
    rows += row;
  }
  return rows;
}

// The demo skin grown to about `fileBytes` as saved.
WideString GrownSkin(std::string_view skinName, std::int64_t fileBytes) {
  const std::string demo = ReadBytes(fs::path(TOLVEK_DEMO_SKINS) / skinName);
  // After the XML declaration and the root element's opening line, and
  // before the root's closing line.
  const std::size_t afterOpen = demo.find('\n', demo.find('\n') + 1) + 1;
  const std::size_t beforeClose = demo.rfind("</window>");
  const std::int64_t room = fileBytes - 2 - SavedBytes(demo);
  const std::int64_t half = room > 0 ? room / 2 : 0;
  const std::string table = "  <table name=\"padding_table\">\n";
  const std::string tableEnd = "  </table>\n";
  std::string utf8 = demo.substr(0, afterOpen);
  utf8 += table + PaddingRows(half, "before") + tableEnd;
  utf8 += demo.substr(afterOpen, beforeClose - afterOpen);
  utf8 += table + PaddingRows(half, "after") + tableEnd;
  utf8 += demo.substr(beforeClose);
  return FromUtf8(utf8);
}

// Padding of `units` units with `matches` copies of kPattern spread evenly
// through it.
WideString ReplaceAllText(std::int64_t units, std::int64_t matches) {
  const std::int64_t paddingUnits = units - matches * static_cast<std::int64_t>(kPattern.size());
  // Saved, each line end takes four bytes; in the text, one unit.
  const WideString padding = FromUtf8(PaddingRows(paddingUnits * 3, "row")).substr(0, paddingUnits);
  WideString text;
  text.reserve(static_cast<std::size_t>(units));
  std::size_t from = 0;
  for (std::int64_t k = 1; k <= matches; ++k) {
    const auto to = static_cast<std::size_t>(paddingUnits * k / (matches + 1));
    text.append(padding, from, to - from);
    text.append(kPattern);
    from = to;
  }
  text.append(padding, from);
  return text;
}

// One input held at a time: the largest ones are tens of megabytes, and the
// benchmarks of one kind and size run one after another.
template <typename T>
const T& Cached(const std::string& key, T (*make)(std::int64_t, std::int64_t), std::int64_t a,
                std::int64_t b = 0) {
  static std::string heldKey;
  static T held;
  if (heldKey != key) {
    held = T();
    held = make(a, b);
    heldKey = key;
  }
  return held;
}

WideString MainSkin(std::int64_t bytes, std::int64_t) { return GrownSkin("Main_View.xml", bytes); }
WideString ChatSkin(std::int64_t bytes, std::int64_t) { return GrownSkin("Chat_Window.xml", bytes); }
WideString MemoSkin(std::int64_t bytes, std::int64_t) {
  return GrownSkin("Memo_Read_View.xml", bytes);
}

const WideString& SkinText(std::string_view kind, std::int64_t bytes) {
  const std::string key = std::string(kind) + std::to_string(bytes);
  if (kind == "chat") return Cached<WideString>(key, ChatSkin, bytes);
  if (kind == "memo") return Cached<WideString>(key, MemoSkin, bytes);
  return Cached<WideString>(key, MainSkin, bytes);
}

// The grown main window skin as a file; bench/run.sh copies this same file
// with cp to compare.
fs::path MainSkinFile(std::int64_t bytes) {
  const fs::path path = scratchFolder / ("Main_View-" + std::to_string(bytes) + ".xml");
  if (!fs::exists(path)) WriteBytes(path, EncodeSkinText(SkinText("main", bytes)));
  return path;
}

WideString ToWide(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return FromUtf8(std::string(utf8.begin(), utf8.end()));
}

void SkipUnless(benchmark::State& state, bool good, const char* what) {
  if (!good) state.SkipWithError(what);
}

// ---- Load and save -----------------------------------------------------------

void BM_Load(benchmark::State& state) {
  const fs::path file = MainSkinFile(state.range(0));
  const WideString path = ToWide(file);
  std::size_t units = 0;
  for (auto _ : state) {
    SkinDocument document;
    if (!document.Open(path)) {
      state.SkipWithError("cannot open the skin file");
      break;
    }
    document.ReadAll();
    units = document.Text().size();
    benchmark::DoNotOptimize(document.Text().data());
  }
  SkipUnless(state, units == SkinText("main", state.range(0)).size(), "the text read is not the file's");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}

void BM_Decode(benchmark::State& state) {
  const std::string bytes = EncodeSkinText(SkinText("main", state.range(0)));
  for (auto _ : state) {
    DecodedSkin decoded = DecodeSkinBytes(bytes);
    benchmark::DoNotOptimize(decoded.text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_Encode(benchmark::State& state) {
  const WideString& text = SkinText("main", state.range(0));
  std::size_t size = 0;
  for (auto _ : state) {
    std::string bytes = EncodeSkinText(text);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// The whole save: encoding, a new file written and flushed, moved over the
// old one.
void BM_Save(benchmark::State& state) {
  const SkinDocument document(SkinText("main", state.range(0)));
  const fs::path file = scratchFolder / "saved.xml";
  const WideString path = ToWide(file);
  for (auto _ : state) {
    if (document.Save(path) != platform::kErrorSuccess) {
      state.SkipWithError("save failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
  fs::remove(file);
}

// ---- The recipes' edits ----------------------------------------------------------

// Each pass edits a fresh copy of the text; the copy is not timed.
template <typename Edit>
void RunEdits(benchmark::State& state, std::string_view kind, Edit edit) {
  const WideString& text = SkinText(kind, state.range(0));
  bool allDone = true;
  for (auto _ : state) {
    state.PauseTiming();
    SkinDocument document{WideString(text)};
    state.ResumeTiming();
    allDone = edit(document) && allDone;
    benchmark::DoNotOptimize(document.Text().data());
  }
  SkipUnless(state, allDone, "an edit found no anchor");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}

void BM_ChatEdits(benchmark::State& state) {
  RunEdits(state, "chat", [](SkinDocument& document) {
    const ChatEdits e = ApplyChatWindowEdits(document);
    return e.chainApplied;
  });
}

void BM_MemoReadEdits(benchmark::State& state) {
  RunEdits(state, "memo", [](SkinDocument& document) {
    const MemoReadEdits e = ApplyMemoReadWindowEdits(document);
    return e.heightFound && e.modeCommented;
  });
}

constexpr MainSwitches kAllMainSwitches = {true, true, true};

void BM_MainEdits(benchmark::State& state) {
  RunEdits(state, "main", [](SkinDocument& document) {
    const MainEdits e = ApplyMainWindowEdits(document, kAllMainSwitches);
    return e.tickerElement == 1 && e.tickerRow == 1 && e.bottomRow == 1 &&
           e.infoPanelElement == 1 && e.infoPanelRow == 1;
  });
}

// What /status and a dry run work out for the main window: its five rows,
// made or to make, from the text alone.
void BM_MainStatus(benchmark::State& state) {
  const WideString& text = SkinText("main", state.range(0));
  bool original = true;
  for (auto _ : state) {
    original = ClassifyMainWindow(text).state == SkinState::Original && original;
  }
  SkipUnless(state, original, "the grown main window is not original");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}

// Whether the grown main window is a skin at all: what the removal, the
// status and the restore judge of every file on the way.
void BM_Plausibility(benchmark::State& state) {
  const WideString& text = SkinText("main", state.range(0));
  bool plausible = true;
  for (auto _ : state) plausible = IsPlausibleSkinText(text) && plausible;
  SkipUnless(state, plausible, "the grown main window is no skin");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}

// What the main window recipe does to its file, from an untouched copy to
// another file so that every pass has all its edits to make.
void BM_LoadEditSave(benchmark::State& state) {
  const fs::path source = MainSkinFile(state.range(0));
  const WideString from = ToWide(source);
  const WideString to = ToWide(scratchFolder / "edited.xml");
  for (auto _ : state) {
    SkinDocument document;
    if (!document.Open(from)) {
      state.SkipWithError("cannot open the skin file");
      break;
    }
    document.ReadAll();
    const MainEdits e = ApplyMainWindowEdits(document, kAllMainSwitches);
    if (e.tickerElement != 1 || document.Save(to) != platform::kErrorSuccess) {
      state.SkipWithError("edit or save failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(source)));
  fs::remove(scratchFolder / "edited.xml");
}

// ---- ReplaceAll ----------------------------------------------------------------------

WideString MakeReplaceAllText(std::int64_t bytes, std::int64_t matches) {
  return ReplaceAllText(bytes / 2, matches);
}

void BM_ReplaceAll(benchmark::State& state) {
  const std::int64_t bytes = state.range(0);
  const std::int64_t matches = state.range(1);
  const WideString& text = Cached<WideString>(
      "replace" + std::to_string(bytes) + "/" + std::to_string(matches), MakeReplaceAllText, bytes,
      matches);
  std::size_t replaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SkinDocument document{WideString(text)};
    state.ResumeTiming();
    replaced = document.ReplaceAll(kPattern, kReplacement);
    benchmark::DoNotOptimize(document.Text().data());
  }
  SkipUnless(state, replaced == static_cast<std::size_t>(matches), "wrong number of matches replaced");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t size : kSizes) b->Arg(size);
}

// 1 and 1,000 matches at every size, and the dense series: as many matches
// per megabyte as a million in the largest text.
void ReplaceAllCases(benchmark::internal::Benchmark* b) {
  for (std::int64_t size : kSizes) {
    b->Args({size, 1});
    b->Args({size, 1000});
    b->Args({size, kDenseMatches * size / kSizes[std::size(kSizes) - 1]});
  }
}

BENCHMARK(BM_Load)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatEdits)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoReadEdits)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainEdits)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainStatus)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plausibility)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEditSave)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll)->Apply(ReplaceAllCases)->UseRealTime()->Unit(benchmark::kMillisecond);

// The three skin files of an installation, Main_View.xml grown.
int WriteSkins(const fs::path& folder, std::int64_t mainBytes) {
  fs::create_directories(folder);
  WriteBytes(folder / "Main_View.xml", EncodeSkinText(GrownSkin("Main_View.xml", mainBytes)));
  for (const char* name : {"Chat_Window.xml", "Memo_Read_View.xml"}) {
    WriteBytes(folder / name,
               EncodeSkinText(FromUtf8(ReadBytes(fs::path(TOLVEK_DEMO_SKINS) / name))));
  }
  return 0;
}

bool TakeFlag(std::string_view arg, std::string_view name, std::string& value) {
  if (!arg.starts_with(name)) return false;
  value = std::string(arg.substr(name.size()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string scratch, skins, mainBytes;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (TakeFlag(arg, "--scratch=", scratch) || TakeFlag(arg, "--write-skins=", skins) ||
        TakeFlag(arg, "--main-bytes=", mainBytes)) {
      continue;
    }
    std::cerr << "unknown argument: " << arg << "\n";
    return 2;
  }
  if (!skins.empty()) {
    if (mainBytes.empty()) {
      std::cerr << "--write-skins needs --main-bytes\n";
      return 2;
    }
    return WriteSkins(skins, std::stoll(mainBytes));
  }

  // One run of the tool gets every text buffer fresh from the system. A loop
  // of passes does not: glibc raises its mmap threshold as large blocks are
  // freed, up to 32 MB, so passes up to 16 MB reuse pages that are already
  // mapped while 64 MB passes fault in new ones each time. A fixed threshold
  // gives every size fresh pages, as the tool has them.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);

  const bool ownScratch = scratch.empty();
  scratchFolder = ownScratch ? fs::temp_directory_path() / ("skin_benchmark." + std::to_string(getpid()))
                             : fs::path(scratch);
  fs::create_directories(scratchFolder);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ownScratch) fs::remove_all(scratchFolder);
  return 0;
}
