#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include "workbench/dialog_parts.h"

class QScrollArea;
class QSlider;
class ImagePreview;

// The image dialog: an image tag for a picture file, or an image tag with a
// client-side image map of one area (rectangle, circle or polygon) set with the
// slider or drawn with the mouse on the preview.
// Caller protocol: set Sprache and DocumentFolder; optionally put a path into
// EditComplete, or a page-relative name into EditFileonly together with TestPfad;
// exec(); read ImageSrc.
class TFormImage : public DialogBase {
    Q_OBJECT

public:
    explicit TFormImage(AppContext& context);
    static TFormImage& instance(AppContext& context);

    QString ImageSrc;   // the generated code; empty after a cancel or when nothing could be built
    QString TestPfad;   // folder of the current document, for a bare file name
    // Folder of the current document (empty for a new one): where the file dialog
    // starts and what the file name box is relative to.
    QString DocumentFolder;
    QString Dateilong;  // full path of the picture last opened
    QImage BMP;         // the clean preview picture
    bool UseText = false;  // manual mode: the coordinates come from the boxes
    int Sprache = 0;

    // Controls.
    QCheckBox* CheckComplete;
    QLabel* Label1;
    QLineEdit* EditComplete;
    QCheckBox* CheckFileOnly;
    QLabel* Label2;
    QLineEdit* EditFileonly;
    QPushButton* BitBtn1;  // open
    QGroupBox* GroupBox2;  // preview group
    QScrollArea* ScrollBox1;
    ImagePreview* Image;
    QLabel* Label14;
    QLabel* LabelWidth;
    QLabel* LabelHeight;
    QLabel* LabelFormat;
    QLabel* Label17;
    QLabel* LabelFSize;
    QCheckBox* CheckBox1;  // stretch
    QCheckBox* CheckMap;
    QLabel* LabelName;
    QLineEdit* MapName;
    QLabel* LabelShape;
    QComboBox* ComboBox1;  // shape
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* LabelRadius;
    QLabel* Label9;
    QLineEdit* Left;
    QLineEdit* Top;
    QLineEdit* Right;
    QLineEdit* Bottom;
    QLineEdit* Alt;
    QLineEdit* Title;
    QLabel* LabelLink;
    QLineEdit* Href;
    QRadioButton* CheckBoxShow;  // slider mode
    QRadioButton* RadioButton1;  // manual mode
    QSlider* TrackBar1;
    QLineEdit* EditX;
    QLineEdit* EditY;
    QPushButton* BitBtn2;     // clear
    QPushButton* ButtonOnly;  // OK
    QPushButton* BitBtn3;     // cancel
    QToolButton* SpeedButton1;

    // Handlers.
    void FormShow() override;
    void BitBtn1Click();
    // Loads a picture into the preview; false (after the error box) when it cannot be read.
    bool loadPicture(const QString& path);
    void CheckBox1Click();
    void CheckMapClick();
    void BitBtn2Click();
    void ComboBox1Change();
    void CheckBoxShowClick();
    void RadioButton1Click();
    void TrackBar1Change();
    void drawFigure();
    void ImageMouseDown(int x, int y);
    void ImageMouseMove(int x, int y);
    void ImageMouseUp(int x, int y);
    void ButtonOnlyClick();
    const QList<QPoint>& points() const { return points_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString shape() const;
    void setBoxes(int left, int top, int right);
    void convertBoxToCircle(int x1, int y1, int x2, int y2);
    void drawRubberBand();
    void applyStretch();
    void setMapControlsEnabled(bool on);
    QString rightWord() const;

    AppContext& context_;
    QList<QPoint> points_;
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint dragEnd_;
};
