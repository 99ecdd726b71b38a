// The GIMP plug-in in a real GIMP: gimp-console-2.10 or gimp-console-3.0
// runs plug-in-tavik with session scripts on layers made or loaded by
// Script-Fu, and the layers it saves are compared with what the file host
// makes of the same scripts on the same pictures. GIMP starts once for all
// the cases (it takes seconds); each test then reads what that run left.
//
//   gimp_tests TAVIK TAVIK_GIMP GIMP_CONSOLE VERSION   (VERSION: 2 or 3)
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tavik {

namespace {

std::string g_tavik, g_plugin, g_gimpConsole;
int g_version = 2;

// What differs between the Script-Fu of GIMP 2.10 and of GIMP 3.
struct Dialect {
  QString load, activeLayer, layerArgument, saveLayer, savePfm, pluginFolder, directoryVariable;
  QStringList options;
};

Dialect ForVersion(int version) {
  if (version == 3)
    return {R"((car (gimp-file-load RUN-NONINTERACTIVE "%1")))",
            "(vector-ref (car (gimp-image-get-selected-layers image)) 0)",
            "(vector layer)",
            // An export writes the image: cut to the layer first, for one with offsets.
            R"((begin (gimp-image-resize-to-layers image) (gimp-file-save RUN-NONINTERACTIVE image "%1" -1)))",
            R"((gimp-file-save RUN-NONINTERACTIVE image "%1" -1))",
            "tavik-gimp3",
            "GIMP3_DIRECTORY",
            {"-i", "-n", "-f", "--quit", "--batch-interpreter=plug-in-script-fu-eval"}};
  return {R"((car (gimp-file-load RUN-NONINTERACTIVE "%1" "%1")))",
          "(car (gimp-image-get-active-layer image))",
          "layer",
          R"((file-png-save RUN-NONINTERACTIVE image layer "%1" "o" 0 9 0 0 0 0 0))",
          R"((file-pfm-save RUN-NONINTERACTIVE image layer "%1" "%1"))",
          "tavik-gimp",
          "GIMP2_DIRECTORY",
          {"-i", "-n", "-f"}};
}

// Strokes with every tool and a few modes, the paper on.
constexpr const char* kStrokes = R"(start
slider HProp1 5
slider HProp7 200
slider HProp2 200
slider HProp3 30
slider HProp4 60
press zk_button8
down 3 4
move 12 10
move 22 12
move 33 8
up 44 14
press zk_button9
down 4 30
move 14 24
move 26 28
move 36 22
up 46 30
press zk_button6
menu ModeScreen
down 40 2
move 34 12
move 28 22
move 24 32
up 20 38
press zk_button7
menu ModeXor
down 2 20
move 10 18
move 20 16
move 30 18
up 40 20
click zk_button4
)";

// One stroke over the layer's transparent left part and its opaque right part.
constexpr const char* kAcross = R"(start
slider HProp1 3
down 4 10
move 14 12
move 24 14
move 34 16
up 44 18
click zk_button4
)";

// The layer's own size, from the layer that is smaller than its image.
constexpr const char* kSmallLayer = R"(start
expect ImageWidth 30
expect ImageHeight 20
slider HProp1 4
down 2 2
move 10 8
move 18 12
move 24 16
up 28 18
click zk_button4
)";

// A send of a painting that changed nothing.
constexpr const char* kNoChange = "start\nclick zk_button4\n";

class GimpPlugin : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dialect_ = ForVersion(g_version);
    dir_ = new QTemporaryDir();
    ASSERT_TRUE(dir_->isValid());
    WriteFixtures();
    InstallPlugin();
    RunGimp();
  }
  static void TearDownTestSuite() {
    if (HasFailureSoFar()) dir_->setAutoRemove(false);
    delete dir_;
  }
  static bool HasFailureSoFar() { return ::testing::UnitTest::GetInstance()->failed_test_count() > 0; }

  static QString Path(const QString& name) { return dir_->filePath(name); }

  static void WriteText(const QString& name, const std::string& text) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
  }

  static void WriteFixtures() {
    QImage base(48, 40, QImage::Format_RGB32);
    for (int y = 0; y < base.height(); ++y)
      for (int x = 0; x < base.width(); ++x) base.setPixel(x, y, qRgb(x * 5, y * 6, 128));
    ASSERT_TRUE(base.save(Path("base.png")));
    // Left third transparent, a half-transparent band, the rest opaque.
    QImage alpha(48, 40, QImage::Format_ARGB32);
    for (int y = 0; y < alpha.height(); ++y)
      for (int x = 0; x < alpha.width(); ++x)
        alpha.setPixel(x, y, x < 16 ? qRgba(0, 0, 0, 0)
                             : x < 24 ? qRgba(200, 100, 50, 128)
                                      : qRgba(x * 5, y * 6, 90, 255));
    ASSERT_TRUE(alpha.save(Path("alpha.png")));
    // 16 bits a channel, most values no 8-bit value widened (v x 257).
    QImage deep(48, 40, QImage::Format_RGBX64);
    for (int y = 0; y < deep.height(); ++y)
      for (int x = 0; x < deep.width(); ++x)
        deep.setPixelColor(x, y, QColor::fromRgba64(x * 1301 + 7, y * 1601 + 3, 33333, 65535));
    ASSERT_TRUE(deep.save(Path("deep.png")));
    QImage small(30, 20, QImage::Format_RGB32);
    small.fill(qRgb(30, 160, 90));
    ASSERT_TRUE(small.save(Path("small.png")));
    WriteText("strokes.tavik", kStrokes);
    WriteText("across.tavik", kAcross);
    WriteText("small.tavik", kSmallLayer);
    WriteText("nochange.tavik", kNoChange);
  }

  static void InstallPlugin() {
    const QString folder = Path("gimp/plug-ins/") + dialect_.pluginFolder;
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* data : {"brushes", "dynamics", "fonts", "gradients", "palettes", "patterns",
                             "tool-presets", "mypaint-brushes"})
      QDir().mkpath(Path("gimp/") + data);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(g_plugin), folder + "/" + dialect_.pluginFolder));
    QImage grain(20, 14, QImage::Format_RGB32);
    for (int y = 0; y < grain.height(); ++y)
      for (int x = 0; x < grain.width(); ++x) {
        const int grey = (x * 37 + y * 91) % 256;
        grain.setPixel(x, y, qRgb(grey, grey, grey));
      }
    ASSERT_TRUE(grain.save(Path("gimp/patterns/tavik-grain.png")));
  }

  // Script-Fu for one case: load a picture, note the state, run the plug-in
  // (its failure caught) on the layers named, save the layer.
  static QString RunCase(const QString& picture, const QString& script, const QString& out,
                         const QString& prepare = "", const QString& layers = "") {
    const QString load = dialect_.load.arg(Path(picture));
    return QString(R"((let* ((image %1)
         (layer %2))
  %5
  (gimp-image-clean-all image)
  %6
  (gimp-image-clean-all image)
  (let ((ran (catch "failed" (begin (plug-in-tavik RUN-NONINTERACTIVE image %3 "%4") "ran"))))
    (gimp-message (string-append "case %7 " ran
                                 " dirty=" (number->string (car (gimp-image-is-dirty image)))
                                 " undo=" (number->string (car (gimp-image-undo-is-enabled image))))))
  %8))")
        .arg(load, dialect_.activeLayer, layers.isEmpty() ? dialect_.layerArgument : layers,
             Path(script), prepare, Save("before_" + out), Path(out), Save(out));
  }

  // The layer saved as a PNG, or as a PFM (32-bit float) for a name ending so.
  static QString Save(const QString& name) {
    return (name.endsWith(".pfm") ? dialect_.savePfm : dialect_.saveLayer).arg(Path(name));
  }

  static void RunGimp() {
    // The paper: a grain of our own, the active pattern of GIMP's context.
    const QString pattern =
        g_version == 3
            ? R"((gimp-context-set-pattern (vector-ref (car (gimp-patterns-get-list "tavik-grain")) 0)))"
            : R"((gimp-context-set-pattern "tavik-grain.png"))";
    const QString smallLayer = QString(R"((let* ((image (car (gimp-image-new 64 48 RGB)))
         (layer (car (gimp-layer-new image %3 30 20 RGB-IMAGE %4 100 LAYER-MODE-NORMAL))))
    (gimp-image-insert-layer image layer 0 0)
    (gimp-layer-set-offsets layer 10 8)
    (gimp-context-set-foreground (list 30 160 90))
    (gimp-drawable-fill layer FILL-FOREGROUND)
    (gimp-image-clean-all image)
    (plug-in-tavik RUN-NONINTERACTIVE image %5 "%1")
    %2))")
        .arg(Path("small.tavik"), Save("gimp_small.png"),
             QString(g_version == 3 ? "\"small\"" : ""), QString(g_version == 3 ? "" : "\"small\""),
             dialect_.layerArgument);
    QStringList batch = {
        pattern,
        RunCase("base.png", "strokes.tavik", "gimp_strokes.png"),
        RunCase("alpha.png", "across.tavik", "gimp_alpha.png"),
        RunCase("base.png", "nochange.tavik", "gimp_nochange.png"),
        RunCase("deep.png", "strokes.tavik", "gimp_16bit.png"),  // loaded with 16 bits
        RunCase("base.png", "strokes.tavik", "gimp_grey.png", "(gimp-image-convert-grayscale image)"),
        smallLayer};
    // GIMP 2.10's PFM export writes 8-bit pixmaps: the float layer is checked in GIMP 3.
    if (g_version == 3)
      batch << RunCase("base.png", "strokes.tavik", "gimp_float.pfm",
                       "(gimp-image-convert-precision image PRECISION-FLOAT-LINEAR)")
            << RunCase("base.png", "strokes.tavik", "gimp_two.png",
                       "(gimp-image-insert-layer image (car (gimp-layer-copy layer)) 0 0)",
                       "(car (gimp-image-get-layers image))");
    else
      batch << "(gimp-quit 0)";
    QStringList arguments = dialect_.options;  // with data: the patterns
    for (const QString& command : batch) arguments << "-b" << command;
    QProcess gimp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(dialect_.directoryVariable, Path("gimp"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    gimp.setProcessEnvironment(env);
    gimp.setProcessChannelMode(QProcess::MergedChannels);
    gimp.start(QString::fromStdString(g_gimpConsole), arguments);
    ASSERT_TRUE(gimp.waitForFinished(600000)) << "GIMP did not end";
    gimpOutput_ = new std::string(gimp.readAll().toStdString());
  }

  // The file host's result of a script on a copy of picture.
  static QImage FileHostResult(const QString& picture, const QString& script,
                               const QString& setUp, const QString& out) {
    QFile::remove(Path(out));
    EXPECT_TRUE(QFile::copy(Path(picture), Path(out)));
    QFile body(Path(script));
    EXPECT_TRUE(body.open(QIODevice::ReadOnly));
    const QString name = out + ".tavik";
    WriteText(name, ("host image " + Path(out) + "\n" + setUp).toStdString() +
                        body.readAll().toStdString());
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(env);
    run.start(QString::fromStdString(g_tavik), {"--script", Path(name)});
    EXPECT_TRUE(run.waitForFinished(300000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    return Load(out);
  }

  static QImage Load(const QString& name) {
    QImage image(Path(name));
    EXPECT_FALSE(image.isNull()) << name.toStdString() << " was not written\n" << *gimpOutput_;
    return image.convertToFormat(QImage::Format_ARGB32);
  }

  // "case NAME ran dirty=1 undo=1" as the run reported it, or "".
  static std::string CaseLine(const std::string& out) {
    const std::string key = "case " + Path(QString::fromStdString(out)).toStdString() + " ";
    const size_t at = gimpOutput_->find(key);
    if (at == std::string::npos) return "";
    const size_t end = gimpOutput_->find('\n', at);
    return gimpOutput_->substr(at + key.size(), end - at - key.size());
  }

  // The file host's setting of GIMP's pattern as the paper.
  static QString PaperLine() { return "host paper " + Path("gimp/patterns/tavik-grain.png") + "\n"; }

  // Pixels that differ at 16 bits a channel.
  static int Differences64(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage p = a.convertToFormat(QImage::Format_RGBA64), q = b.convertToFormat(QImage::Format_RGBA64);
    int count = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        count += p.pixelColor(x, y).rgba64() != q.pixelColor(x, y).rgba64();
    return count;
  }

  // A portable float map: three floats a pixel, rows from the bottom up.
  struct Pfm {
    int width = 0, height = 0;
    std::vector<float> values;
    const float* at(int x, int y) const { return &values[(size_t(height - 1 - y) * width + x) * 3]; }
  };

  static Pfm ReadPfm(const QString& path) {
    QFile file(path);
    Pfm pfm;
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << path.toStdString() << " was not written\n" << *gimpOutput_;
      return pfm;
    }
    const QList<QByteArray> header = {file.readLine().trimmed(), file.readLine().trimmed(),
                                      file.readLine().trimmed()};
    const QList<QByteArray> size = header[1].split(' ');
    EXPECT_EQ(header[0], "PF");
    EXPECT_LT(header[2].toDouble(), 0) << "little-endian floats";
    pfm.width = size.value(0).toInt();
    pfm.height = size.value(1).toInt();
    pfm.values.resize(size_t(pfm.width) * pfm.height * 3);
    const QByteArray bytes = file.read(qint64(pfm.values.size() * sizeof(float)));
    EXPECT_EQ(size_t(bytes.size()), pfm.values.size() * sizeof(float));
    if (!bytes.isEmpty())
      std::memcpy(pfm.values.data(), bytes.data(),
                  std::min(size_t(bytes.size()), pfm.values.size() * sizeof(float)));
    return pfm;
  }

  // Pixels that differ; colours count only where a pixel is not wholly transparent.
  static int Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        const bool clear = qAlpha(p) == 0 && qAlpha(q) == 0;
        count += clear ? 0 : p != q;
      }
    return count;
  }

  static inline Dialect dialect_;
  static inline QTemporaryDir* dir_ = nullptr;
  static inline std::string* gimpOutput_ = nullptr;
};

TEST_F(GimpPlugin, StrokesWithPaperAreTheFileHostsPixelForPixel) {
  EXPECT_EQ(CaseLine("gimp_strokes.png"), "ran dirty=1 undo=1") << *gimpOutput_;
  const QImage viaGimp = Load("gimp_strokes.png");
  const QImage viaFile = FileHostResult("base.png", "strokes.tavik", PaperLine(), "file_strokes.png");
  EXPECT_EQ(Differences(viaGimp, viaFile), 0);
  EXPECT_GT(Differences(viaGimp, Load("base.png")), 200) << "the strokes painted";
  // The paper did its part: without it the same strokes come out otherwise.
  const QImage noPaper =
      FileHostResult("base.png", "strokes.tavik", "host paper none\n", "file_nopaper.png");
  EXPECT_GT(Differences(viaGimp, noPaper), 20);
}

TEST_F(GimpPlugin, UntouchedPixelsKeepTheirAlphaAndPaintedOnesAreOpaque) {
  const QImage before = Load("alpha.png");
  const QImage viaGimp = Load("gimp_alpha.png");
  const QImage viaFile = FileHostResult("alpha.png", "across.tavik", "", "file_alpha.png");
  EXPECT_EQ(Differences(viaGimp, viaFile), 0);
  int painted = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const QRgb was = before.pixel(x, y), now = viaGimp.pixel(x, y);
      if (qAlpha(was) == 0 && qAlpha(now) == 0) continue;
      if (was == now) continue;
      ++painted;
      EXPECT_EQ(qAlpha(now), 255) << "painted pixel " << x << "," << y;
    }
  EXPECT_GT(painted, 40);
  EXPECT_EQ(qAlpha(viaGimp.pixel(2, 35)), 0) << "transparent where nothing was painted";
  EXPECT_EQ(qAlpha(viaGimp.pixel(20, 35)), 128);
}

TEST_F(GimpPlugin, ASendThatChangesNothingLeavesTheImageClean) {
  EXPECT_EQ(CaseLine("gimp_nochange.png"), "ran dirty=0 undo=1") << *gimpOutput_;
  EXPECT_EQ(Differences(Load("gimp_nochange.png"), Load("base.png")), 0);
}

TEST_F(GimpPlugin, LayersNotOfRgbAndSeveralLayersAreRefusedAndLeftAsTheyWere) {
  struct Refusal {
    const char* out;
    const char* says;
  };
  std::vector<Refusal> cases = {{"gimp_grey.png", "Image > Mode > RGB"}};
  if (g_version == 3) cases.push_back({"gimp_two.png", "one layer at a time, and 2 are selected"});
  for (const Refusal& c : cases) {
    EXPECT_EQ(CaseLine(c.out), "failed dirty=0 undo=1") << *gimpOutput_;
    EXPECT_NE(gimpOutput_->find(c.says), std::string::npos) << *gimpOutput_;
    const QImage before(Path("before_") + c.out), after(Path(c.out));
    ASSERT_FALSE(after.isNull()) << c.out;
    EXPECT_EQ(before, after) << c.out;
  }
}

// A 16-bit layer: the painted pixels are the 8-bit colours widened (x 257),
// every other pixel keeps its 16-bit value, as the file host does it.
TEST_F(GimpPlugin, A16BitLayerIsTheFileHostsBitForBit) {
  EXPECT_EQ(CaseLine("gimp_16bit.png"), "ran dirty=1 undo=1") << *gimpOutput_;
  FileHostResult("deep.png", "strokes.tavik", PaperLine(), "file_16bit.png");
  const QImage viaGimp(Path("gimp_16bit.png")), viaFile(Path("file_16bit.png")), deep(Path("deep.png"));
  ASSERT_EQ(viaGimp.depth(), 64) << "GIMP saved the layer with 16 bits a channel";
  EXPECT_EQ(Differences64(viaGimp, viaFile), 0);
  EXPECT_GT(Differences64(viaGimp, deep), 200) << "the strokes painted";
}

TEST_F(GimpPlugin, AFloatLayerKeepsEveryUntouchedPixelBitForBit) {
  if (g_version != 3) GTEST_SKIP() << "GIMP 2.10 exports no float pixels to compare";
  EXPECT_EQ(CaseLine("gimp_float.pfm"), "ran dirty=1 undo=1") << *gimpOutput_;
  const Pfm before = ReadPfm(Path("before_gimp_float.pfm")), after = ReadPfm(Path("gimp_float.pfm"));
  const QImage base = Load("base.png");
  const QImage viaFile = FileHostResult("base.png", "strokes.tavik", PaperLine(), "file_float.png");
  ASSERT_EQ(before.width, base.width());
  ASSERT_EQ(after.width, base.width());
  int changedUntouched = 0, painted = 0, paintedByFileHost = 0;
  for (int y = 0; y < base.height(); ++y)
    for (int x = 0; x < base.width(); ++x) {
      const bool same = std::memcmp(before.at(x, y), after.at(x, y), 3 * sizeof(float)) == 0;
      if (viaFile.pixel(x, y) == base.pixel(x, y)) {
        changedUntouched += !same;
      } else {
        ++paintedByFileHost;
        painted += !same;
      }
    }
  EXPECT_EQ(changedUntouched, 0);
  EXPECT_EQ(painted, paintedByFileHost);
  EXPECT_GT(painted, 200);
}

TEST_F(GimpPlugin, ALayerSmallerThanItsImageIsPaintedOnItsOwnPixels) {
  const QImage viaGimp = Load("gimp_small.png");
  EXPECT_EQ(viaGimp.size(), QSize(30, 20));
  const QImage viaFile = FileHostResult("small.png", "small.tavik", "", "file_small.png");
  EXPECT_EQ(Differences(viaGimp, viaFile), 0);
  EXPECT_GT(Differences(viaGimp, Load("small.png")), 20) << "the stroke painted";
}

}  // namespace
}  // namespace tavik

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: gimp_tests TAVIK TAVIK_GIMP GIMP_CONSOLE VERSION\n");
    return 2;
  }
  tavik::g_tavik = argv[1];
  tavik::g_plugin = argv[2];
  tavik::g_gimpConsole = argv[3];
  tavik::g_version = std::atoi(argv[4]);
  return RUN_ALL_TESTS();
}
