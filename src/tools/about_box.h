#pragma once

#include <QString>

#include "workbench/dialog_parts.h"

// The About box: product name, version and a link to the maker's web site.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    int ALanguage = 0;
    void ApplyLanguage();
    // The maker's web site for the current language.
    QString siteAddress() const;

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* LabelRelease = nullptr;  // "Version" / "Release"
    QLabel* LabelVersion = nullptr;
    QLabel* LinkLabel = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
