#pragma once

#include <QColor>

#include "commands/commands_base.h"
#include "workbench/action_id.h"

// The tag formatting commands of the main window and the colour command. In the
// Editor view they change the selection; in the Browser view they go to the engine.
class FormatCommands : public CommandsBase {
    Q_OBJECT

public:
    explicit FormatCommands(Workbench& form);

    void BoldButtonClick();
    void ItalicButtonClick();
    // sender "ToolButton7" gives strike-through, every other sender underline.
    void UnderlineButtonClick(const QString& sender = QString());
    void Sup1Click();
    void Sub1Click();
    // tag 0 left, 1 right, 2 justify, anything else center.
    void AlignButtonClick(int tag);
    // sender "ToolButton4" or "OrderedList1" gives the ordered list, every other the unordered one.
    void BulletsButtonClick(const QString& sender = QString());
    void N110Click();
    void N28Click();
    void N31Click();
    void N41Click();
    void h51Click();
    void h61Click();
    void ToolButtonIndentClick();
    void ToolButton14Click();
    void Linebreak1Click();
    void ToolButtonLine1Click();
    void Horizontalline1Click();
    void Color1Click();

private:
    void wrap(const QString& open, const QString& close);
    void append(const QString& snippet);
    void heading(int level);
    void release(ActionId button);
    void insertInDesigner(const QString& html);

    QColor lastColor_ = Qt::black;  // the colour dialog starts with the last choice
};
