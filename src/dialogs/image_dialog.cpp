/*
 * Builds the HTML for a picture from a modal dialog: either a plain image tag or an image tag with
 * a one-area image map. The open button chooses a picture, loadPicture reads it into BMP, and the
 * ImagePreview widget shows it. BMP stays clean, because every figure is drawn either on a copy of
 * it or on the preview's own canvas, using an inverting pen. The map area comes from the slider,
 * from the four coordinate boxes, or from mouse presses and drags on the preview, which fill
 * points_ and the boxes. OK assembles ImageSrc from these, and done clears the path boxes and
 * TestPfad for the next use.
 */
#include "dialogs/image_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/app_context.h"
#include "dialogs/image_code.h"
#include "dialogs/image_preview.h"
#include "dialogs/table_code.h"

namespace {

constexpr int kImageHelpTopic = 200;

// Draws with every pixel inverted, so an outline shows on any picture and drawing
// the same figure again removes it.
void prepareNotPen(QPainter& p)
{
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    // Antialiasing stays off and the pen is one pixel wide, because inverting blended edge pixels
    // twice would not give back the originals, and erasing by redrawing would leave traces.
    p.setRenderHint(QPainter::Antialiasing, false);
}

QRect boxRect(int x1, int y1, int x2, int y2)
{
    // normalized() swaps the corners so that a box dragged up or left still draws: (50,40) to
    // (10,10) gives the rectangle from (10,10) to (50,40). Both corner points lie inside the
    // result.
    return QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
}

}  // namespace

TFormImage::TFormImage(AppContext& context) : DialogBase(context.dialogParent(), kImageHelpTopic), context_(context)
{
    setObjectName(QStringLiteral("FormImage"));
    setWindowTitle(QStringLiteral("Image"));
    setModal(true);

    CheckComplete = named<QCheckBox>(QStringLiteral("CheckComplete"), this);
    Label1 = namedLabel("Label1", QStringLiteral("Pfad einschliessen"), this);
    EditComplete = namedEdit("EditComplete", {}, this);
    CheckFileOnly = named<QCheckBox>(QStringLiteral("CheckFileOnly"), this);
    // File name only is the default choice; the two toggled handlers connected below keep exactly
    // one of the two path boxes checked.
    CheckFileOnly->setChecked(true);
    Label2 = namedLabel("Label2", QStringLiteral("Nur Dateiname"), this);
    EditFileonly = namedEdit("EditFileonly", {}, this);
    BitBtn1 = named<QPushButton>(QStringLiteral("BitBtn1"), QStringLiteral("Öffnen"), this);
    BitBtn1->setAutoDefault(false);

    GroupBox2 = named<QGroupBox>(QStringLiteral("GroupBox2"), QStringLiteral("Vorschau Image Map"), this);
    ScrollBox1 = named<QScrollArea>(QStringLiteral("ScrollBox1"), GroupBox2);
    // Not resizable: the preview keeps the size applyStretch gives it and the area scrolls, so
    // mouse positions on it stay in picture pixels while stretching is off.
    ScrollBox1->setWidgetResizable(false);
    Image = new ImagePreview;
    ScrollBox1->setWidget(Image);
    ScrollBox1->setBackgroundRole(QPalette::Base);

    Label14 = namedLabel("Label14", QStringLiteral("Grafikinfo"), this);
    LabelWidth = namedLabel("LabelWidth", QStringLiteral("000"), this);
    LabelHeight = namedLabel("LabelHeight", QStringLiteral("000"), this);
    LabelFormat = namedLabel("LabelFormat", QString(), this);
    // Reserves room for a format name up front, so the info row does not shift once a picture is
    // loaded.
    LabelFormat->setMinimumWidth(LabelFormat->fontMetrics().horizontalAdvance(QStringLiteral("JPEG ")));
    Label17 = namedLabel("Label17", QStringLiteral("Dateigrösse:"), this);
    LabelFSize = namedLabel("LabelFSize", QStringLiteral("000"), this);
    CheckBox1 = named<QCheckBox>(QStringLiteral("CheckBox1"), QStringLiteral("Grafik strecken"), this);

    CheckMap = named<QCheckBox>(QStringLiteral("CheckMap"), QStringLiteral("Image Map erstellen"), this);
    LabelName = namedLabel("LabelName", QStringLiteral("Name"), this);
    MapName = namedEdit("MapName", QStringLiteral("MapName"), this);
    LabelShape = namedLabel("LabelShape", QStringLiteral("Shape"), this);
    // Editable, so a typed shape is accepted; ComboBox1Change and CheckMapClick treat any text
    // other than rect and circle the way they treat poly.
    ComboBox1 = namedCombo(QStringLiteral("ComboBox1"), {"rect", "circle", "poly"}, ComboEdit::EditableUnlisted, this);
    Label5 = namedLabel("Label5", QStringLiteral("Koord."), this);
    Label6 = namedLabel("Label6", QStringLiteral("Links"), this);
    Label7 = namedLabel("Label7", QStringLiteral("Oben"), this);
    LabelRadius = namedLabel("LabelRadius", QStringLiteral("Rechts"), this);
    Label9 = namedLabel("Label9", QStringLiteral("Unten"), this);
    Left = namedEdit("Left", QStringLiteral("0"), this);
    Top = namedEdit("Top", QStringLiteral("0"), this);
    Right = namedEdit("Right", QStringLiteral("0"), this);
    Bottom = namedEdit("Bottom", QStringLiteral("0"), this);
    Alt = namedEdit("Alt", QStringLiteral("Comment"), this);
    Title = namedEdit("Title", QStringLiteral("Title"), this);
    LabelLink = namedLabel("LabelLink", QStringLiteral("Link"), this);
    Href = namedEdit("Href", QStringLiteral("http://www.example.com/"), this);
    CheckBoxShow = named<QRadioButton>(QStringLiteral("CheckBoxShow"), QStringLiteral("Optisch"), this);
    CheckBoxShow->setChecked(true);
    RadioButton1 = named<QRadioButton>(QStringLiteral("RadioButton1"), QStringLiteral("Manuell"), this);
    TrackBar1 = named<QSlider>(QStringLiteral("TrackBar1"), Qt::Horizontal, this);
    // This range is only a starting point; loadPicture and ComboBox1Change set the maximum from
    // the picture's size.
    TrackBar1->setRange(0, 100);
    EditX = namedEdit("EditX", QStringLiteral("0"), this);
    // Read only: they show the position of the last press on the preview.
    EditX->setReadOnly(true);
    EditY = namedEdit("EditY", QStringLiteral("0"), this);
    EditY->setReadOnly(true);
    BitBtn2 = named<QPushButton>(QStringLiteral("BitBtn2"), QStringLiteral("Clear"), this);
    BitBtn2->setAutoDefault(false);
    const OkCancel buttons = okCancelRow(
        {.okName = "ButtonOnly", .cancelName = "BitBtn3", .helpOf = this, .parent = this, .cancelAutoDefault = false});
    ButtonOnly = buttons.ok;
    BitBtn3 = buttons.cancel;
    SpeedButton1 = buttons.help;

    // Layout: the paths and the map on the left, the preview on the right.
    auto* paths = new QGridLayout;
    paths->addWidget(CheckComplete, 0, 0);
    paths->addWidget(Label1, 0, 1);
    paths->addWidget(EditComplete, 0, 2);
    paths->addWidget(CheckFileOnly, 1, 0);
    paths->addWidget(Label2, 1, 1);
    paths->addWidget(EditFileonly, 1, 2);
    paths->addWidget(BitBtn1, 0, 3, 2, 1);

    auto* map = new QGridLayout;
    int r = 0;
    map->addWidget(CheckMap, r++, 0, 1, 4);
    map->addWidget(LabelName, r, 0);
    map->addWidget(MapName, r++, 1, 1, 3);
    map->addWidget(LabelShape, r, 0);
    map->addWidget(ComboBox1, r++, 1, 1, 3);
    map->addWidget(Label5, r++, 0, 1, 4);
    map->addWidget(Label6, r, 0);
    map->addWidget(Left, r, 1);
    map->addWidget(Label7, r, 2);
    map->addWidget(Top, r++, 3);
    map->addWidget(LabelRadius, r, 0);
    map->addWidget(Right, r, 1);
    map->addWidget(Label9, r, 2);
    map->addWidget(Bottom, r++, 3);
    map->addWidget(namedLabel("LabelAlt", QStringLiteral("Alt"), this), r, 0);
    map->addWidget(Alt, r++, 1, 1, 3);
    map->addWidget(namedLabel("LabelTitle", QStringLiteral("Title"), this), r, 0);
    map->addWidget(Title, r++, 1, 1, 3);
    map->addWidget(LabelLink, r, 0);
    map->addWidget(Href, r++, 1, 1, 3);
    map->addWidget(CheckBoxShow, r, 0, 1, 2);
    map->addWidget(RadioButton1, r++, 2, 1, 2);
    map->addWidget(TrackBar1, r++, 0, 1, 4);
    map->addWidget(namedLabel("LabelPosX", QStringLiteral("Pos X:"), this), r, 0);
    map->addWidget(EditX, r, 1);
    map->addWidget(namedLabel("LabelPosY", QStringLiteral("Pos Y:"), this), r, 2);
    map->addWidget(EditY, r++, 3);
    map->setRowStretch(r, 1);

    auto* info = new QGridLayout;
    info->addWidget(Label14, 0, 0);
    info->addWidget(namedLabel("LabelPixel", QStringLiteral("Pixel:"), this), 0, 1);
    auto* pixels = new QHBoxLayout;
    pixels->addWidget(LabelWidth);
    pixels->addWidget(namedLabel("LabelX", QStringLiteral("x"), this));
    pixels->addWidget(LabelHeight);
    pixels->addSpacing(12);
    pixels->addWidget(LabelFormat);
    pixels->addStretch(1);
    info->addLayout(pixels, 0, 2);
    info->addWidget(Label17, 1, 1);
    info->addWidget(LabelFSize, 1, 2);
    info->setColumnStretch(2, 1);

    auto* previewLayout = new QVBoxLayout(GroupBox2);
    previewLayout->addWidget(ScrollBox1, 1);
    auto* below = new QHBoxLayout;
    below->addWidget(CheckBox1);
    below->addStretch(1);
    below->addWidget(BitBtn2);
    previewLayout->addLayout(below);

    auto* left = new QVBoxLayout;
    left->addLayout(paths);
    left->addLayout(map, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(info);
    right->addWidget(GroupBox2, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(body, 1);
    main->addLayout(buttons.row);

    // Each box sets the other to the opposite state. setChecked emits toggled only on a real
    // change, so the pair settles after one round instead of looping.
    connect(CheckComplete, &QCheckBox::toggled, this, [this](bool on) { CheckFileOnly->setChecked(!on); });
    connect(CheckFileOnly, &QCheckBox::toggled, this, [this](bool on) { CheckComplete->setChecked(!on); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormImage::BitBtn1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormImage::CheckBox1Click);
    connect(CheckMap, &QCheckBox::clicked, this, &TFormImage::CheckMapClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormImage::BitBtn2Click);
    // currentTextChanged also fires while a shape is typed into the editable box, so each
    // keystroke resets the drawn area.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TFormImage::ComboBox1Change);
    connect(CheckBoxShow, &QRadioButton::clicked, this, &TFormImage::CheckBoxShowClick);
    connect(RadioButton1, &QRadioButton::clicked, this, &TFormImage::RadioButton1Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TFormImage::TrackBar1Change);
    // The preview reports positions in its own widget pixels. These match picture pixels because
    // CheckMapClick switches stretching off whenever the map is on.
    connect(Image, &ImagePreview::pressed, this, &TFormImage::ImageMouseDown);
    connect(Image, &ImagePreview::moved, this, &TFormImage::ImageMouseMove);
    connect(Image, &ImagePreview::released, this, &TFormImage::ImageMouseUp);
    connect(ButtonOnly, &QPushButton::clicked, this, &TFormImage::ButtonOnlyClick);
    // Cancel goes through reject and so through done, which empties ImageSrc.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, context);
}

TFormImage& TFormImage::instance(AppContext& context)
{
    return context.dialog<TFormImage>([&context] { return new TFormImage(context); });
}

QString TFormImage::shape() const { return ComboBox1->currentText(); }

QString TFormImage::rightWord() const
{
    // Sprache 0 selects the German caption; any other value gives English.
    return Sprache == 0 ? QStringLiteral("Rechts") : QStringLiteral("Right");
}

void TFormImage::showEvent(QShowEvent* event)
{
    // Filled after the dialog is placed: FormShow sets its size.
    QDialog::showEvent(event);
    FormShow();
}

void TFormImage::FormShow()
{
    // Points from an earlier session are dropped before anything else can draw them.
    points_.clear();
    const bool de = Sprache == 0;
    auto tr2 = [de](const char* german, const char* english) {
        return de ? QString::fromUtf8(german) : QString::fromUtf8(english);
    };
    setCaptions(!de, {{Label1, {"Pfad einschliessen", "Include path"}},
                      {Label2, {"Nur Dateiname", "Filename only"}},
                      {Label5, {"Koord.", "Coords"}},
                      {Label6, {"Links", "Left"}},
                      {Label7, {"Oben", "Top"}},
                      {Label9, {"Unten", "Bottom"}},
                      {Label14, {"Grafikinfo", "Image info"}},
                      {Label17, {"Dateigrösse", "File size"}},
                      {CheckMap, {"Image Map erstellen", "Create image map"}},
                      {CheckBox1, {"Grafik strecken", "Stretch graphics"}},
                      {GroupBox2, {"Vorschau Image Map", "Preview image map"}},
                      {CheckBoxShow, {"Optisch", "Optical"}},
                      {RadioButton1, {"Manuell", "Manual"}},
                      {BitBtn1, {"Öffnen", "Open"}},
                      {BitBtn3, kCancelCaption}});
    // For a circle the third coordinate box holds a radius, so its caption follows whatever shape
    // is still selected from the last use.
    LabelRadius->setText(shape() == QLatin1String("circle") ? QStringLiteral("Radius") : rightWord());
    Label1->setToolTip(tr2("Komplette Pfadangabe im Dateinamen angeben", "Include path in filename"));
    Label2->setToolTip(tr2("Dateiname ohne Pfadangaben einfügen", "Filename only, no path included"));
    Label5->setToolTip(tr2("Koordinaten des Auswahlrahmens", "Coords of the active link borders"));
    Alt->setToolTip(tr2("Alternativtext", "Alt text"));
    Title->setToolTip(tr2("Hinweistext", "title text"));
    Href->setToolTip(tr2("Url für den Link", "Enter Url"));
    CheckBoxShow->setToolTip(tr2("Mit Schieberegler Koordinaten optisch einstellen", "Use slider to set coords"));
    RadioButton1->setToolTip(tr2("Koordinaten manuell eingeben", "Enter coords manual"));
    BitBtn2->setToolTip(tr2("Image Map entfernen", "Clear image map"));

    // Results of an earlier session are dropped; ImageSrc only gets text again from OK.
    ImageSrc.clear();
    Dateilong.clear();

    // The caller's presets are read here. A nonblank full path wins; otherwise the bare name is
    // joined to TestPfad, so TestPfad /site and img/a.png give /site/img/a.png.
    QString preload;
    if (!EditComplete->text().trimmed().isEmpty())
        preload = EditComplete->text();
    else if (!EditFileonly->text().isEmpty())
        preload = TestPfad.isEmpty() ? EditFileonly->text() : QDir(TestPfad).filePath(EditFileonly->text());

    UseText = false;
    resize(780, 580);
    setWindowState(Qt::WindowNoState);

    // The picture is emptied first, so switching the map off reloads nothing.
    BMP = QImage();
    Image->clearPicture();
    // Switching the map off through CheckMapClick also re-enables stretching and resets the
    // coordinate boxes, the slider, Alt and Title.
    CheckMap->setChecked(false);
    CheckMapClick();

    LabelWidth->setText(QStringLiteral("000"));
    LabelHeight->setText(QStringLiteral("000"));
    LabelFormat->clear();
    LabelFSize->setText(QStringLiteral("000"));
    // A white background marks an empty preview; loadPicture removes this style once a picture is
    // read.
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    CheckBox1->setChecked(false);
    Image->setStretch(false);
    Image->resize(200, 200);

    // An existing preset file is not loaded directly. BitBtn1Click opens the file dialog with that
    // file preselected, and only a file chosen there is loaded.
    if (!preload.trimmed().isEmpty() && QFileInfo(preload).isFile()) BitBtn1Click();
}

void TFormImage::BitBtn1Click()
{
    Prompts::FileRequest req;
    req.caption = Sprache == 0 ? QStringLiteral("Öffnen") : QStringLiteral("Open");
    req.filter = imageFileFilter();
    // The dialog starts in the document's folder unless one of the path boxes points to an
    // existing folder.
    req.folder = DocumentFolder;
    if (!EditComplete->text().isEmpty()) {
        const QFileInfo fi(EditComplete->text());
        // The full path's folder is used only when it exists; otherwise the document folder stays.
        if (QFileInfo(fi.path()).isDir()) req.folder = fi.path();
        if (!fi.fileName().contains(u'/')) req.fileName = fi.fileName();
    } else if (!EditFileonly->text().trimmed().isEmpty()) {
        // The box may name a subfolder of the page's folder (img/logo.png).
        const QString base = TestPfad.isEmpty() ? DocumentFolder : TestPfad;
        // Example: base /site and img/logo.png start the dialog in /site/img with logo.png
        // selected, or in /site when that subfolder is missing. With no base, the name is taken as
        // given and the folder stays empty.
        const QFileInfo fi(base.isEmpty() ? EditFileonly->text().trimmed()
                                          : QDir(base).filePath(EditFileonly->text().trimmed()));
        if (!base.isEmpty()) req.folder = QFileInfo(fi.path()).isDir() ? fi.path() : base;
        req.fileName = fi.fileName();
    }
    const QString chosen = context_.prompts().openFile(req);
    // A cancelled dialog returns an empty path and leaves the current picture and boxes untouched.
    if (chosen.isEmpty()) return;
    loadPicture(chosen);
}

bool TFormImage::loadPicture(const QString& path)
{
    // The suffix picks both the decoder and the prefix of the error message. Any other suffix
    // keeps the BMP prefix and an empty format, which lets QImageReader detect the format itself.
    const QString ext = QFileInfo(path).suffix().toLower();
    QByteArray format;
    QString prefix = QStringLiteral("BMP! ");
    if (ext == QLatin1String("gif")) {
        format = "gif";
        prefix = QStringLiteral("GIF! ");
    } else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        format = "jpeg";
        prefix = QStringLiteral("JPG! ");
    } else if (ext == QLatin1String("png")) {
        format = "png";
        prefix = QStringLiteral("PNG! ");
    }
    // A fresh reader per picture; a picture far beyond any page's needs is refused
    // rather than decoded into gigabytes.
    QImageReader reader(path, format);
    // Orientation metadata is ignored, so the preview and every map coordinate use the pixel grid
    // as stored in the file.
    reader.setAutoTransform(false);
    QImage picture;
    const QSize size = reader.size();
    // The size comes from the header before decoding, and the product is computed in 64 bits so it
    // cannot overflow. For example, 12000 by 9000 is 108,000,000 pixels and is refused, leaving
    // picture null. When the header gives no valid size, the picture is decoded anyway.
    if (!(size.isValid() && qint64(size.width()) * size.height() > 100'000'000LL)) picture = reader.read();
    if (picture.isNull()) {
        // The preview and the path boxes keep the picture shown before, so the code
        // still matches what is displayed.
        context_.prompts().show(prefix + (Sprache == 0 ? QStringLiteral("Ungültiges Grafikformat")
                                                    : QStringLiteral("Invalid image format")),
                             windowTitle(), Prompts::Icon::Error);
        return false;
    }

    // Clears the white background set for an empty preview.
    ScrollBox1->setStyleSheet(QString());
    Dateilong = path;
    const QFileInfo fi(path);
    LabelFSize->setText(QString::number(fi.size()) + QStringLiteral(" Bytes"));
    EditComplete->setText(QDir::toNativeSeparators(fi.absoluteFilePath()));
    // The file name box gets the source text that pictureSourceForPage derives from the path and
    // DocumentFolder.
    EditFileonly->setText(pictureSourceForPage(path, DocumentFolder));
    // The format name is upper-cased for display, so png is shown as PNG.
    LabelFormat->setText(QString::fromLatin1(reader.format()).toUpper());

    // Premultiplied ARGB32 is a format QPainter draws on directly; the copies in drawFigure and
    // the preview's canvas both start from this image.
    BMP = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Image->setPicture(BMP);
    applyStretch();
    LabelWidth->setText(QString::number(BMP.width()));
    LabelHeight->setText(QString::number(BMP.height()));
    // Any shape other than rect is given the circle's maximum here; ComboBox1Change sets the
    // maximum again for each shape.
    TrackBar1->setMaximum(sliderMaximum(shape() == QLatin1String("rect") ? shape() : QStringLiteral("circle"),
                                        BMP.width(), BMP.height()));
    return true;
}

void TFormImage::applyStretch()
{
    if (CheckBox1->isChecked()) {
        Image->setStretch(true);
        const QSize vp = ScrollBox1->viewport()->size();
        // Stretched, the preview takes the viewport's size less 5 pixels each way, at least 1 by
        // 1, so the picture fills the visible area.
        Image->resize(qMax(1, vp.width() - 5), qMax(1, vp.height() - 5));
    } else {
        Image->setStretch(false);
        // Unstretched, the preview takes the picture's own size, or 200 by 200 with no picture,
        // and the scroll area scrolls.
        Image->resize(BMP.isNull() ? QSize(200, 200) : BMP.size());
    }
}

void TFormImage::CheckBox1Click() { applyStretch(); }

void TFormImage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only a stretched preview depends on the viewport size.
    if (CheckBox1->isChecked()) applyStretch();
}

void TFormImage::setMapControlsEnabled(bool on)
{
    // Alt and Title are not in this list because the plain image tag uses them too.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, LabelName, LabelShape, Label5, Label6, Label7,
                                                      LabelRadius, Label9, LabelLink, MapName, ComboBox1, Left, Top,
                                                      Right, Bottom, Href, CheckBoxShow, RadioButton1, TrackBar1})
        w->setEnabled(on);
}

void TFormImage::CheckMapClick()
{
    const bool on = CheckMap->isChecked();
    CheckMap->setStyleSheet(on ? QStringLiteral("color: maroon;") : QStringLiteral("color: navy;"));
    if (on) {
        // Stretching is switched off and locked while a map is edited, because the mouse reports
        // widget pixels, and those equal picture pixels only at the picture's own size.
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
        applyStretch();
    } else {
        CheckBox1->setEnabled(true);
    }
    points_.clear();
    // BitBtn2Click resets the drawn figure, boxes and slider, so a map never starts from
    // leftovers.
    BitBtn2Click();
    setMapControlsEnabled(on);
    // setMapControlsEnabled has just enabled everything, so the polygon's exception must come
    // after it.
    if (on && shape() != QLatin1String("rect") && shape() != QLatin1String("circle")) {
        // A polygon has no slider.
        TrackBar1->setEnabled(false);
        CheckBoxShow->setEnabled(false);
    }
    TrackBar1->setValue(0);
    Alt->setText(QStringLiteral("Comment"));
    Title->setText(QStringLiteral("Title"));
}

void TFormImage::BitBtn2Click()
{
    points_.clear();
    dragging_ = false;
    // The slider is reset first because, if it moves, TrackBar1Change can write the boxes and draw
    // a figure; the picture and box resets below then overwrite both.
    TrackBar1->setValue(0);
    // Putting the clean BMP back erases every figure and rubber band drawn on the preview.
    if (!BMP.isNull()) Image->setPicture(BMP);
    for (QLineEdit* e : {Left, Top, Right, Bottom}) e->setText(QStringLiteral("0"));
    EditX->clear();
    EditY->clear();
}

void TFormImage::ComboBox1Change()
{
    BitBtn2Click();
    const bool mapOn = CheckMap->isChecked();
    // Rect and circle use the slider whenever the map is on; the polygon branch disables it again.
    TrackBar1->setEnabled(mapOn);
    CheckBoxShow->setEnabled(mapOn);
    const QString s = shape();
    if (s == QLatin1String("rect")) {
        LabelRadius->setText(rightWord());
        Bottom->setVisible(true);
        Label9->setVisible(true);
        if (!BMP.isNull()) TrackBar1->setMaximum(sliderMaximum(s, BMP.width(), BMP.height()));
    } else if (s == QLatin1String("circle")) {
        LabelRadius->setText(QStringLiteral("Radius"));
        // A circle needs only centre and radius, which sit in Left, Top and Right, so Bottom is
        // hidden.
        Bottom->setVisible(false);
        Label9->setVisible(false);
        if (!BMP.isNull()) TrackBar1->setMaximum(sliderMaximum(s, BMP.width(), BMP.height()));
    } else {
        LabelRadius->setText(rightWord());
        Bottom->setVisible(true);
        Label9->setVisible(true);
        TrackBar1->setEnabled(false);
        CheckBoxShow->setEnabled(false);
        // setChecked does not emit clicked, so the manual-mode handler is called directly.
        RadioButton1->setChecked(true);
        RadioButton1Click();
    }
}

void TFormImage::CheckBoxShowClick()
{
    BitBtn2Click();
    // Slider mode: drawFigure takes the box from the slider value.
    UseText = false;
    drawFigure();
}

void TFormImage::RadioButton1Click()
{
    // Manual mode: drawFigure reads the four coordinate boxes instead of the slider.
    UseText = true;
    BitBtn2Click();
    drawFigure();
}

void TFormImage::TrackBar1Change()
{
    if (BMP.isNull()) return;
    // The optional result can be empty, and its bottom can be empty; boxes it leaves out keep
    // their text. The boxes are written in both modes, but the figure is redrawn only in slider
    // mode.
    if (const auto boxes = sliderBoxes(shape(), BMP.width(), BMP.height(), TrackBar1->value())) {
        Left->setText(QString::number(boxes->left));
        Top->setText(QString::number(boxes->top));
        Right->setText(QString::number(boxes->right));
        if (boxes->bottom) Bottom->setText(QString::number(*boxes->bottom));
    }
    if (CheckBoxShow->isChecked()) drawFigure();
}

void TFormImage::setBoxes(int left, int top, int right)
{
    Left->setText(QString::number(left));
    Top->setText(QString::number(top));
    Right->setText(QString::number(right));
}

void TFormImage::convertBoxToCircle(int x1, int y1, int x2, int y2)
{
    // The centre goes into Left and Top and the radius into Right, while Bottom keeps its text.
    // When boxToCircle gives nothing, no box changes.
    if (const auto c = boxToCircle(x1, y1, x2, y2)) setBoxes(c->x, c->y, c->radius);
}

void TFormImage::drawFigure()
{
    if (BMP.isNull()) return;
    // The figure goes on a copy, so BMP stays clean and each call starts over from it.
    QImage canvas = BMP;
    const QString s = shape();
    {
        QPainter p(&canvas);
        prepareNotPen(p);
        if (s == QLatin1String("poly")) {
            // The polyline joins the pressed points in order and is not closed; a single point
            // draws nothing.
            if (points_.size() >= 2) p.drawPolyline(points_.constData(), int(points_.size()));
        } else {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            bool ok = true;
            if (!UseText) {
                const int pos = TrackBar1->value();
                // Slider mode insets the box from every edge by the slider value: a 400 by 300
                // picture at 20 gives (20,20) to (380,280).
                x1 = pos;
                y1 = pos;
                x2 = BMP.width() - pos;
                y2 = BMP.height() - pos;
            } else {
                // Boxes that hold no integer are not drawn.
                ok = parseBoxInt(Left->text(), &x1) && parseBoxInt(Top->text(), &y1) &&
                     parseBoxInt(Right->text(), &x2) && parseBoxInt(Bottom->text(), &y2);
            }
            if (ok) {
                if (s == QLatin1String("rect")) {
                    p.drawRect(boxRect(x1, y1, x2, y2));
                } else if (s == QLatin1String("circle")) {
                    p.drawEllipse(boxRect(x1, y1, x2, y2));
                }
            }
            p.end();
            // A circle is drawn inscribed in the box, then the boxes are rewritten as centre and
            // radius.
            if (ok && s == QLatin1String("circle")) convertBoxToCircle(x1, y1, x2, y2);
        }
    }
    Image->setPicture(canvas);
}

void TFormImage::drawRubberBand()
{
    // Unlike drawFigure, this draws straight onto the preview's own canvas, and a second identical
    // call inverts the same pixels back.
    QImage& canvas = Image->canvas();
    if (canvas.isNull()) return;
    QPainter p(&canvas);
    prepareNotPen(p);
    const QString s = shape();
    // A rect or circle band spans the box from dragStart_ to dragEnd_; any other shape gets a
    // straight line between the two points.
    if (s == QLatin1String("rect"))
        p.drawRect(boxRect(dragStart_.x(), dragStart_.y(), dragEnd_.x(), dragEnd_.y()));
    else if (s == QLatin1String("circle"))
        p.drawEllipse(boxRect(dragStart_.x(), dragStart_.y(), dragEnd_.x(), dragEnd_.y()));
    else
        p.drawLine(dragStart_, dragEnd_);
    p.end();
    // Painting on the canvas reference changes nothing on screen until update.
    Image->update();
}

void TFormImage::ImageMouseDown(int x, int y)
{
    // Presses only count while a map is being made.
    if (!CheckMap->isChecked()) return;
    EditX->setText(QString::number(x));
    EditY->setText(QString::number(y));
    // Every press is recorded, for rectangles and circles too, and OK hands all of them to
    // buildImageMapHtml.
    points_.append(QPoint(x, y));
    dragStart_ = dragEnd_ = QPoint(x, y);
    // Rubber-band dragging only happens in manual mode.
    if (RadioButton1->isChecked()) dragging_ = true;
    const QString s = shape();
    if (s == QLatin1String("rect") || s == QLatin1String("circle")) {
        // The first press sets the top-left corner and any later press sets the opposite one:
        // presses at (10,20) and (110,90) give Left 10, Top 20, Right 110, Bottom 90.
        if (points_.size() == 1) {
            Left->setText(QString::number(x));
            Top->setText(QString::number(y));
        } else {
            Right->setText(QString::number(x));
            Bottom->setText(QString::number(y));
            if (CheckBoxShow->isChecked()) drawFigure();
        }
    } else if (s == QLatin1String("poly") && CheckBoxShow->isChecked()) {
        drawFigure();
    }
}

void TFormImage::ImageMouseMove(int x, int y)
{
    // Moves only matter between a manual-mode press and its release.
    if (!dragging_) return;
    const QString s = shape();
    if (s != QLatin1String("rect") && s != QLatin1String("circle") && s != QLatin1String("poly")) return;
    drawRubberBand();  // drawn again, the old band disappears
    dragEnd_ = QPoint(x, y);
    // Only a rectangle's boxes follow the pointer; a circle's are set on release.
    if (s == QLatin1String("rect")) {
        Right->setText(QString::number(x));
        Bottom->setText(QString::number(y));
    }
    drawRubberBand();
}

void TFormImage::ImageMouseUp(int x, int y)
{
    if (!dragging_) return;
    dragging_ = false;
    // Only a circle is completed on release; a rectangle already has its boxes from the moves, and
    // a polygon its points from the presses.
    if (shape() != QLatin1String("circle")) return;
    // The circle is taken from the box the drag spans; when the box's start holds no
    // integer there is no circle to make, and the boxes stay as they were.
    int x1 = 0, y1 = 0;
    if (!parseBoxInt(Left->text(), &x1) || !parseBoxInt(Top->text(), &y1)) return;
    // The release point becomes the box's other corner before the box is turned into centre and
    // radius.
    Right->setText(QString::number(x));
    Bottom->setText(QString::number(y));
    convertBoxToCircle(x1, y1, x, y);
}

void TFormImage::ButtonOnlyClick()
{
    // Without a picture, the size is given as 0 by 0.
    const int w = BMP.isNull() ? 0 : BMP.width();
    const int h = BMP.isNull() ? 0 : BMP.height();
    const bool full = CheckComplete->isChecked();
    // The checked path box decides which text is used as the source.
    const QString path = full ? EditComplete->text() : EditFileonly->text();
    if (!CheckMap->isChecked()) {
        ImageSpec s;
        s.path = path;
        s.fullPath = full;
        s.width = w;
        s.height = h;
        s.title = Title->text();
        s.alt = Alt->text();
        ImageSrc = buildImageHtml(s);
    } else {
        ImageMapSpec m;
        m.path = path;
        m.mapName = MapName->text();
        m.shape = shape();
        // Coordinates are passed on as the unparsed box texts, together with every pressed point.
        m.points = points_;
        m.left = Left->text();
        m.top = Top->text();
        m.right = Right->text();
        m.bottom = Bottom->text();
        m.href = Href->text();
        m.alt = Alt->text();
        m.title = Title->text();
        ImageSrc = buildImageMapHtml(m);
    }
    // accept() ends in done with Accepted, which keeps ImageSrc.
    accept();
}

void TFormImage::done(int result)
{
    // Any other result, including closing the window, empties ImageSrc.
    if (result != QDialog::Accepted) ImageSrc.clear();
    // The preset path boxes and TestPfad are cleared, so a caller must set them again before each
    // exec, or FormShow starts with nothing to preload.
    EditComplete->clear();
    EditFileonly->clear();
    TestPfad.clear();
    QDialog::done(result);
}
