#pragma once

#include <QImage>
#include <QWidget>

// The image dialog's preview: shows one picture, at its own size or stretched to the
// widget, and reports mouse presses, moves and releases in preview pixels.
class ImagePreview : public QWidget {
    Q_OBJECT

public:
    explicit ImagePreview(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    QImage& canvas() { return picture_; }  // draw on it, then call update()
    void clearPicture();
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; update(); }

    QSize sizeHint() const override;

signals:
    void pressed(int x, int y);
    void moved(int x, int y);
    void released(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool stretch_ = false;
};
