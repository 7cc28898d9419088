/*
 * Shows one picture for the image dialog, either at its own size from the top-left corner or
 * scaled to fill the widget. It turns left-button presses and releases, and pointer moves, into
 * signals with integer widget coordinates. Without a picture nothing is painted; canvas() exposes
 * the stored image for drawing, followed by update.
 */
#include "dialogs/image_preview.h"

#include <QMouseEvent>
#include <QPainter>

ImagePreview::ImagePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image"));
    resize(200, 200);
}

void ImagePreview::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void ImagePreview::clearPicture()
{
    picture_ = QImage();
    update();
}

QSize ImagePreview::sizeHint() const
{
    return picture_.isNull() ? QSize(200, 200) : picture_.size();
}

void ImagePreview::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter p(this);
    if (stretch_)
        p.drawImage(rect(), picture_);
    else
        p.drawImage(QPoint(0, 0), picture_);
}

void ImagePreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit pressed(event->position().toPoint().x(), event->position().toPoint().y());
}

void ImagePreview::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are not filtered by button; without mouse tracking, Qt delivers them only while a
    // button is held.
    emit moved(event->position().toPoint().x(), event->position().toPoint().y());
}

void ImagePreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released(event->position().toPoint().x(), event->position().toPoint().y());
}
