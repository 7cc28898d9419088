/*
 * Builds a modal About dialog with an icon, an enlarged bold product name, release and version
 * labels, a link label and an OK button that accepts. ApplyLanguage fills the language-dependent
 * texts from ALanguage, where any value other than 0 means English. It runs in the constructor and
 * again on every show, so a change to ALanguage appears the next time the box opens. The dialog
 * filters mouse events of the icon and the link label, and a button release on either hands the
 * site address for the current language to the desktop.
 */
#include "tools/about_box.h"

#include "workbench/platform.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The maker's pages, one per language.
const char* const kSiteGerman = "https://tavrino.example/de/";
const char* const kSiteEnglish = "https://tavrino.example/en/";
}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setModal(true);
    ProgramIcon = named<QLabel>(QStringLiteral("ProgramIcon"), this);
    QIcon icon = QApplication::windowIcon();
    // Without an application window icon the style's computer icon is used, so the label is never
    // left without a picture.
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    ProgramIcon->setPixmap(icon.pixmap(48, 48));
    ProductName = namedLabel(QStringLiteral("ProductName"), QStringLiteral("Tavrino"), this);
    QFont big = ProductName->font();
    // The product name grows by the factor 1.6, e.g. from 9 pt to 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    ProductName->setFont(big);
    LabelRelease = named<QLabel>(QStringLiteral("LabelRelease"), this);
    LabelVersion = named<QLabel>(QStringLiteral("LabelVersion"), this);
    LinkLabel = named<QLabel>(QStringLiteral("LinkLabel"), this);
    OKButton = named<QPushButton>(QStringLiteral("OKButton"), QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    for (QLabel* l : {ProgramIcon, LinkLabel}) {
        l->setCursor(Qt::PointingHandCursor);
        // The dialog filters both labels so that eventFilter can treat a click on either as
        // opening the site.
        l->installEventFilter(this);
    }
    QFont link = LinkLabel->font();
    link.setUnderline(true);
    LinkLabel->setFont(link);
    LinkLabel->setStyleSheet(QStringLiteral("color: #0000EE"));

    auto* grid = new QGridLayout;
    grid->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(ProductName, 0, 1, 1, 2);
    grid->addWidget(LabelRelease, 1, 1);
    grid->addWidget(LabelVersion, 1, 2);
    grid->addWidget(LinkLabel, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    ApplyLanguage();
}

QString TAboutBox::siteAddress() const
{
    return QString::fromLatin1(ALanguage != 0 ? kSiteEnglish : kSiteGerman);
}

void TAboutBox::ApplyLanguage()
{
    const bool en = ALanguage != 0;
    setWindowTitle(en ? QStringLiteral("About...") : QStringLiteral("Über..."));
    LabelRelease->setText(en ? QStringLiteral("Release") : QStringLiteral("Version"));
    LinkLabel->setText(siteAddress());
}

void TAboutBox::showEvent(QShowEvent* event)
{
    ApplyLanguage();
    QDialog::showEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == LinkLabel || watched == ProgramIcon) && event->type() == QEvent::MouseButtonRelease) {
        Platform::openWithDesktop(siteAddress());
        // Returning true consumes the release, so the label does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
