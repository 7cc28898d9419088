#pragma once

#include "workbench/dialog_parts.h"

// The document type dialog: HTML 5 or HTML 4.01 Transitional.
class TFormDocT : public ChoiceDialog {
    Q_OBJECT

public:
    explicit TFormDocT(QWidget* parent = nullptr);
    static TFormDocT* of(AppContext& context);

    int HtmlVersion = 0;  // 5, 4, or 0 for cancelled
    int Sprache = 0;

public slots:
    void reject() override;

private:
    void FormShow() override;
};
