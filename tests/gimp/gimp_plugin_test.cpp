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
    return {
        R"((car (gimp-file-load RUN-NONINTERACTIVE "%1")))",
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

// Red strokes over the layer's transparent left part, its half-transparent
// band and its opaque right part, one at full opacity and one at half.
constexpr const char* kAcross = R"(start
slider HProp2 255
slider HProp1 3
down 4 10
move 14 12
move 24 14
move 34 16
up 44 18
slider HProp5 128
down 2 26
move 12 26
move 22 27
move 32 27
up 42 28
click zk_button4
)";

// A stroke across the selection's edges; the canvas's planes are saved
// before the send, to be held against the layer after it.
constexpr const char* kSelected = R"(start
slider HProp1 4
down 2 12
move 12 14
move 24 16
move 36 18
up 46 20
save %1 working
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

// A stroke sent; GIMP fills a band across the layer (the painter's own
// edit, which the canvas does not see); a second stroke across the band,
// its box holding much of it, sent; the canvas saved as the run ends.
constexpr const char* kEditBetween = R"(start
slider HProp1 4
down 2 4
move 12 5
up 24 6
click zk_button4
host fill 0 20 48 6 10 200 30
down 4 12
move 14 20
move 24 26
move 34 32
up 42 38
click zk_button4
save %1 working
)";

// A red stroke on a transparent layer over another, what the canvas
// shows saved before the send.
constexpr const char* kOverBase = R"(start
expect ImageWidth 30
slider HProp1 3
slider HProp2 255
slider HProp3 0
slider HProp4 0
down 2 3
move 10 5
move 18 8
up 26 10
save %1 shown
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
  static bool HasFailureSoFar() {
    return ::testing::UnitTest::GetInstance()->failed_test_count() > 0;
  }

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
    // Left third transparent (hiding white), a half-transparent band, the
    // rest opaque.
    QImage alpha(48, 40, QImage::Format_ARGB32);
    for (int y = 0; y < alpha.height(); ++y)
      for (int x = 0; x < alpha.width(); ++x)
        alpha.setPixel(x, y,
                       x < 16   ? qRgba(255, 255, 255, 0)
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
    WriteText("between.tavik", QString(kEditBetween).arg(Path("canvas_between.png")).toStdString());
    WriteText("overbase.tavik", QString(kOverBase).arg(Path("shown_overbase.png")).toStdString());
    for (const char* name : {"sharp", "soft"})
      WriteText(QString("selected_%1.tavik").arg(name),
                QString(kSelected).arg(Path(QString("canvas_%1.png").arg(name))).toStdString());
  }

  static void InstallPlugin() {
    const QString folder = Path("gimp/plug-ins/") + dialect_.pluginFolder;
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* data : {"brushes", "dynamics", "fonts", "gradients", "palettes", "patterns",
                             "tool-presets", "mypaint-brushes"})
      QDir().mkpath(Path("gimp/") + data);
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(g_plugin), folder + "/" + dialect_.pluginFolder));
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

  // Script-Fu that runs the plug-in on a drawable that is not a plain
  // layer and reports "case NAME failed" when it is refused.
  static QString RunOnDrawable(const QString& name, const QString& make) {
    return QString(R"((let* ((image %1)
         (layer %2)
         (drawable %3))
  (let ((ran (catch "failed" (begin (plug-in-tavik RUN-NONINTERACTIVE image %4 "%5") "ran"))))
    (gimp-message (string-append "case %6 " ran)))))")
        .arg(dialect_.load.arg(Path("base.png")), dialect_.activeLayer, make,
             g_version == 3 ? "(vector drawable)" : "drawable", Path("nochange.tavik"), name);
  }

  // A case with a rectangle selected (feathered for "soft"): after the run,
  // the layer is saved and the selection's bounds are told.
  static QString RunSelected(const QString& name, bool feather) {
    const QString select =
        QString("(gimp-context-set-feather %1) (gimp-context-set-feather-radius 6 6) "
                "(gimp-image-select-rectangle image CHANNEL-OP-REPLACE 12 0 20 40) "
                "(gimp-context-set-feather FALSE)")
            .arg(feather ? "TRUE" : "FALSE");
    return QString(R"((let* ((image %1)
         (layer %2)
         (bounds (lambda () (apply string-append
                                   (map (lambda (v) (string-append (number->string v) " "))
                                        (cdr (gimp-selection-bounds image)))))))
  %3
  (let ((before (bounds)))
    (plug-in-tavik RUN-NONINTERACTIVE image %4 "%5")
    (gimp-message (string-append "case %6 selection " before "/ " (bounds) "end")))
  %7))")
        .arg(dialect_.load.arg(Path("base.png")), dialect_.activeLayer, select,
             dialect_.layerArgument, Path("selected_" + name + ".tavik"), name,
             Save("gimp_selected_" + name + ".png"));
  }

  // Script-Fu making a layer or channel of image: GIMP 3 names it before
  // its size.
  static QString NewLayer(const QString& size, const QString& name) {
    return g_version == 3
               ? QString("(car (gimp-layer-new image \"%1\" %2 RGB-IMAGE 100 LAYER-MODE-NORMAL))")
                     .arg(name, size)
               : QString("(car (gimp-layer-new image %2 RGB-IMAGE \"%1\" 100 LAYER-MODE-NORMAL))")
                     .arg(name, size);
  }
  static QString NewChannel(const QString& size, const QString& name) {
    return g_version == 3
               ? QString("(car (gimp-channel-new image \"%1\" %2 50 '(0 0 0)))").arg(name, size)
               : QString("(car (gimp-channel-new image %2 \"%1\" 50 '(0 0 0)))").arg(name, size);
  }

  // A transparent 30 x 20 layer at (10, 8) over base.png's layer, painted
  // on; then, the lower layer hidden, the painted layer saved alone.
  static QString RunOverBase() {
    const QString newLayer =
        g_version == 3
            ? R"((car (gimp-layer-new image "paint" 30 20 RGBA-IMAGE 100 LAYER-MODE-NORMAL)))"
            : R"((car (gimp-layer-new image 30 20 RGBA-IMAGE "paint" 100 LAYER-MODE-NORMAL)))";
    // GIMP 3 exports the image: cut to the painted layer first.
    const QString save = g_version == 3 ? QString(R"((begin (gimp-image-resize image 30 20 -10 -8)
        (gimp-file-save RUN-NONINTERACTIVE image "%1" -1)))")
                                              .arg(Path("gimp_overbase.png"))
                                        : Save("gimp_overbase.png");
    return QString(R"((let* ((image %1)
         (base %2)
         (layer %3))
  (gimp-image-insert-layer image layer 0 0)
  (gimp-layer-set-offsets layer 10 8)
  (gimp-drawable-fill layer FILL-TRANSPARENT)
  (gimp-image-clean-all image)
  (plug-in-tavik RUN-NONINTERACTIVE image %4 "%5")
  (gimp-item-set-visible base FALSE)
  %6))")
        .arg(dialect_.load.arg(Path("base.png")), dialect_.activeLayer, newLayer,
             dialect_.layerArgument, Path("overbase.tavik"), save);
  }

  static void RunGimp() {
    // The paper: a grain of our own, the active pattern of GIMP's context.
    const QString pattern =
        g_version == 3
            ? R"((gimp-context-set-pattern (vector-ref (car (gimp-patterns-get-list "tavik-grain")) 0)))"
            : R"((gimp-context-set-pattern "tavik-grain.png"))";
    const QString smallLayer =
        QString(R"((let* ((image (car (gimp-image-new 64 48 RGB)))
         (layer (car (gimp-layer-new image %3 30 20 RGB-IMAGE %4 100 LAYER-MODE-NORMAL))))
    (gimp-image-insert-layer image layer 0 0)
    (gimp-layer-set-offsets layer 10 8)
    (gimp-context-set-foreground (list 30 160 90))
    (gimp-drawable-fill layer FILL-FOREGROUND)
    (gimp-image-clean-all image)
    (plug-in-tavik RUN-NONINTERACTIVE image %5 "%1")
    %2))")
            .arg(Path("small.tavik"), Save("gimp_small.png"),
                 QString(g_version == 3 ? "\"small\"" : ""),
                 QString(g_version == 3 ? "" : "\"small\""), dialect_.layerArgument);
    QStringList batch = {
        pattern,
        RunCase("base.png", "strokes.tavik", "gimp_strokes.png"),
        RunCase("alpha.png", "across.tavik", "gimp_alpha.png"),
        RunCase("base.png", "nochange.tavik", "gimp_nochange.png"),
        RunCase("base.png", "between.tavik", "gimp_between.png"),
        RunCase("deep.png", "strokes.tavik", "gimp_16bit.png"),  // loaded with 16 bits
        RunCase("base.png", "strokes.tavik", "gimp_grey.png",
                "(gimp-image-convert-grayscale image)"),
        smallLayer,
        RunCase("base.png", "strokes.tavik", "gimp_indexed.png",
                "(gimp-image-convert-indexed image CONVERT-DITHER-NONE CONVERT-PALETTE-GENERATE "
                "16 FALSE FALSE \"\")"),
        RunOnDrawable("mask", "(let ((mask (car (gimp-layer-create-mask layer ADD-MASK-WHITE)))) "
                              "(gimp-layer-add-mask layer mask) mask)"),
        RunOnDrawable("channel", "(let ((channel " + NewChannel("48 40", "c") +
                                     ")) (gimp-image-insert-channel image channel 0 0) channel)"),
        RunOnDrawable("huge", "(let ((huge " + NewLayer("40000 2", "h") +
                                  ")) (gimp-image-insert-layer image huge 0 0) huge)"),
        RunSelected("sharp", false),
        RunSelected("soft", true),
        RunOverBase()};
    // GIMP 2.10's PFM export writes 8-bit pixmaps: the float layer is checked in GIMP 3.
    if (g_version == 3)
      batch << RunCase("base.png", "strokes.tavik", "gimp_float.pfm",
                       "(gimp-image-convert-precision image PRECISION-FLOAT-LINEAR)")
            << RunCase("base.png", "strokes.tavik", "gimp_two.png",
                       "(gimp-image-insert-layer image (car (gimp-layer-copy layer)) 0 0)",
                       "(car (gimp-image-get-layers image))");
    else batch << "(gimp-quit 0)";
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
  static QImage FileHostResult(const QString& picture, const QString& script, const QString& setUp,
                               const QString& out) {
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
  static QString PaperLine() {
    return "host paper " + Path("gimp/patterns/tavik-grain.png") + "\n";
  }

  // Pixels that differ at 16 bits a channel.
  static int Differences64(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage p = a.convertToFormat(QImage::Format_RGBA64),
                 q = b.convertToFormat(QImage::Format_RGBA64);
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
    const float* At(int x, int y) const {
      return &values[(size_t(height - 1 - y) * width + x) * 3];
    }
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
    const QByteArray bytes = file.read(qint64(pfm.values.size()) * qint64(sizeof(float)));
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
  const QImage viaFile =
      FileHostResult("base.png", "strokes.tavik", PaperLine(), "file_strokes.png");
  EXPECT_EQ(Differences(viaGimp, viaFile), 0);
  EXPECT_GT(Differences(viaGimp, Load("base.png")), 200) << "the strokes painted";
  // The paper did its part: without it the same strokes come out otherwise.
  const QImage noPaper =
      FileHostResult("base.png", "strokes.tavik", "host paper none\n", "file_nopaper.png");
  EXPECT_GT(Differences(viaGimp, noPaper), 20);
}

// Paint is laid over the layer: where it was transparent the paint itself
// shows, its coverage as alpha, and nothing of the colour the transparency
// hid; GIMP and the file host agree to the pixel, alpha included.
TEST_F(GimpPlugin, PaintIsLaidOverTransparentAndHalfTransparentPixels) {
  const QImage before = Load("alpha.png");
  const QImage viaGimp = Load("gimp_alpha.png");
  const QImage viaFile = FileHostResult("alpha.png", "across.tavik", "", "file_alpha.png");
  EXPECT_EQ(Differences(viaGimp, viaFile), 0);
  int core = 0, edge = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < 16; ++x) {  // the transparent part
      const QRgb now = viaGimp.pixel(x, y);
      if (qAlpha(now) == 0) continue;
      EXPECT_EQ(qRgb(qRed(now), qGreen(now), qBlue(now)), qRgb(255, 0, 0)) << x << "," << y;
      (qAlpha(now) == 255 ? core : edge) += 1;
    }
  EXPECT_GT(core, 10) << "the full-opacity stroke's core";
  EXPECT_GT(edge, 20) << "its soft edge and the half-opacity stroke";
  EXPECT_EQ(qAlpha(viaGimp.pixel(5, 26)), 128) << "half opacity on nothing: half alpha";
  for (int y = 0; y < before.height(); ++y)
    for (int x = 16; x < 24; ++x)  // the half-transparent band only gains
      EXPECT_GE(qAlpha(viaGimp.pixel(x, y)), 128) << x << "," << y;
  // Far from the strokes nothing changed; GIMP 3's PNG export drops the
  // colour of wholly transparent pixels, so there alpha alone is compared.
  const QRect farRows(0, 34, before.width(), before.height() - 34);
  EXPECT_EQ(Differences(viaGimp.copy(farRows), before.copy(farRows)), 0);
}

// "x1 y1 x2 y2 / x1 y1 x2 y2 ": the selection's bounds before and after
// the run of a selected case.
std::string SelectionBounds(const std::string& output, const std::string& name) {
  const std::string key = "case " + name + " selection ";
  const size_t at = output.find(key);
  if (at == std::string::npos) return "";
  const size_t end = output.find("end", at);
  return output.substr(at + key.size(), end - at - key.size());
}

// With a rectangle selected (columns 12 to 31), a stroke across it is
// clipped on the canvas already, and the layer gets what the canvas showed,
// the feathered selection's soft edges too; the painter's selection stays
// as it was.
TEST_F(GimpPlugin, AStrokeIsClippedToTheSelectionOnTheCanvasAndInTheLayer) {
  const QImage base = Load("base.png");
  EXPECT_EQ(SelectionBounds(*gimpOutput_, "sharp"), "12 0 32 40 / 12 0 32 40 ") << *gimpOutput_;
  const std::string feathered = SelectionBounds(*gimpOutput_, "soft");
  ASSERT_NE(feathered.find('/'), std::string::npos) << *gimpOutput_;
  EXPECT_EQ(feathered.substr(0, feathered.find('/')), feathered.substr(feathered.find('/') + 2));
  for (const char* name : {"sharp", "soft"}) {
    const QString n = name;
    const QImage canvas = Load("canvas_" + n + ".png"), layer = Load("gimp_selected_" + n + ".png");
    EXPECT_EQ(Differences(canvas, layer), 0) << name;
    int inside = 0;
    for (int y = 0; y < base.height(); ++y)
      for (int x = 0; x < base.width(); ++x) {
        const bool changed = layer.pixel(x, y) != base.pixel(x, y);
        if (n == "sharp" && (x < 12 || x >= 32)) {
          EXPECT_FALSE(changed) << x << "," << y;
        }
        if (x < 4 || x >= 40) {
          EXPECT_FALSE(changed) << name << " " << x << "," << y;
        }
        inside += changed;
      }
    EXPECT_GT(inside, 40) << name;
  }
  // The feathered edge takes a share of the paint: the stroke is lighter there.
  const QImage soft = Load("gimp_selected_soft.png"), sharp = Load("gimp_selected_sharp.png");
  EXPECT_NE(soft.pixel(13, 16), sharp.pixel(13, 16));
  EXPECT_EQ(soft.pixel(22, 16), sharp.pixel(22, 16));
}

// GIMP's fill between two sends stays wherever the painting left the pixel
// as it was; where both changed a pixel, the painting's wins; everywhere
// else the layer is the canvas.
TEST_F(GimpPlugin, AnEditInGimpBetweenSendsSurvivesTheNextSend) {
  EXPECT_EQ(CaseLine("gimp_between.png"), "ran dirty=1 undo=1") << *gimpOutput_;
  const QImage base = Load("base.png"), canvas = Load("canvas_between.png"),
               layer = Load("gimp_between.png");
  ASSERT_EQ(layer.size(), base.size());
  int gimps = 0, both = 0;
  for (int y = 0; y < base.height(); ++y)
    for (int x = 0; x < base.width(); ++x) {
      const bool painted = canvas.pixel(x, y) != base.pixel(x, y);
      const bool filled = y >= 20 && y < 26;
      const QRgb want = filled && !painted ? qRgb(10, 200, 30) : canvas.pixel(x, y);
      EXPECT_EQ(layer.pixel(x, y), want) << x << "," << y;
      gimps += filled && !painted;
      both += filled && painted;
    }
  EXPECT_GT(gimps, 100) << "GIMP's fill kept";
  EXPECT_GT(both, 10) << "the stroke crossed the fill";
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
  std::vector<Refusal> cases = {{"gimp_grey.png", "it is greyscale"},
                                {"gimp_indexed.png", "it is indexed"}};
  if (g_version == 3) cases.push_back({"gimp_two.png", "one layer at a time, and 2 are selected"});
  for (const Refusal& c : cases) {
    EXPECT_EQ(CaseLine(c.out), "failed dirty=0 undo=1") << *gimpOutput_;
    EXPECT_NE(gimpOutput_->find(c.says), std::string::npos) << *gimpOutput_;
    const QImage before(Path("before_") + c.out), after(Path(c.out));
    ASSERT_FALSE(after.isNull()) << c.out;
    EXPECT_EQ(before, after) << c.out;
  }
}

// Every refused kind gets the same opening and says what to do.
TEST_F(GimpPlugin, MasksChannelsAndHugeLayersAreRefusedWithWhatToDo) {
  struct Refusal {
    const char* name;
    const char* says;
  };
  for (const Refusal& c :
       {Refusal{"mask", "Tavik cannot paint on this layer: it is a layer mask. Click the layer's"},
        Refusal{"channel", "Tavik cannot paint on this layer: it is a channel. Choose a layer"},
        Refusal{"huge", "Tavik cannot paint on this layer: it is 40000 x 2 pixels, more than"}}) {
    EXPECT_NE(gimpOutput_->find(std::string("case ") + c.name + " failed"), std::string::npos)
        << c.name << "\n"
        << *gimpOutput_;
    EXPECT_NE(gimpOutput_->find(c.says), std::string::npos) << c.name << "\n" << *gimpOutput_;
  }
  EXPECT_NE(
      gimpOutput_->find("Image > Mode > RGB, then run Tavik again. The layer is left as it was."),
      std::string::npos);
}

// A 16-bit layer: the painted pixels are the 8-bit colours widened (x 257),
// every other pixel keeps its 16-bit value, as the file host does it.
TEST_F(GimpPlugin, A16BitLayerIsTheFileHostsBitForBit) {
  EXPECT_EQ(CaseLine("gimp_16bit.png"), "ran dirty=1 undo=1") << *gimpOutput_;
  FileHostResult("deep.png", "strokes.tavik", PaperLine(), "file_16bit.png");
  const QImage viaGimp(Path("gimp_16bit.png")), viaFile(Path("file_16bit.png")),
      deep(Path("deep.png"));
  ASSERT_EQ(viaGimp.depth(), 64) << "GIMP saved the layer with 16 bits a channel";
  EXPECT_EQ(Differences64(viaGimp, viaFile), 0);
  EXPECT_GT(Differences64(viaGimp, deep), 200) << "the strokes painted";
}

TEST_F(GimpPlugin, AFloatLayerKeepsEveryUntouchedPixelBitForBit) {
  if (g_version != 3) GTEST_SKIP() << "GIMP 2.10 exports no float pixels to compare";
  EXPECT_EQ(CaseLine("gimp_float.pfm"), "ran dirty=1 undo=1") << *gimpOutput_;
  const Pfm before = ReadPfm(Path("before_gimp_float.pfm")),
            after = ReadPfm(Path("gimp_float.pfm"));
  const QImage base = Load("base.png");
  const QImage viaFile = FileHostResult("base.png", "strokes.tavik", PaperLine(), "file_float.png");
  ASSERT_EQ(before.width, base.width());
  ASSERT_EQ(after.width, base.width());
  int changedUntouched = 0, painted = 0, paintedByFileHost = 0;
  for (int y = 0; y < base.height(); ++y)
    for (int x = 0; x < base.width(); ++x) {
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the same bits, not values
      const bool same = std::memcmp(before.At(x, y), after.At(x, y), 3 * sizeof(float)) == 0;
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

// The canvas shows the lower layer around the painted one, where it lies in
// the image; the send writes the stroke alone into the painted layer.
TEST_F(GimpPlugin, ALayerOverAnotherShowsItAndWritesNothingOfIt) {
  const QImage shown = Load("shown_overbase.png"), layer = Load("gimp_overbase.png"),
               base = Load("base.png");
  ASSERT_EQ(shown.size(), QSize(30, 20));
  ASSERT_EQ(layer.size(), QSize(30, 20));
  int clear = 0, painted = 0, wrong = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      const QRgb l = layer.pixel(x, y);
      if (qAlpha(l) == 0) {
        ++clear;
        wrong += shown.pixel(x, y) != base.pixel(x + 10, y + 8);
      } else if (qAlpha(l) == 255) {
        ++painted;
        wrong += (shown.pixel(x, y) & 0xFFFFFFu) != (l & 0xFFFFFFu);
        wrong += qGreen(l) > 0 || qBlue(l) > 0;  // the stroke's red, nothing of the base
      }
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(clear, 400);
  EXPECT_GT(painted, 40);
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
