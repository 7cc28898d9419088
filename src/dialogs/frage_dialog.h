#pragma once

#include "workbench/dialog_parts.h"

// The tag choice dialog of the font command: "<span>" (0) or "<font>" (1).
class TFormFrage : public ChoiceDialog {
    Q_OBJECT

public:
    explicit TFormFrage(QWidget* parent = nullptr);
    static TFormFrage* of(AppContext& context);

    int Language = 0;

private:
    void FormShow() override;
};
