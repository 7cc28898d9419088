/*
 * Shows the special character dialog. It has two tool bars of entity buttons, a code box and a
 * read-only sample memo. An entity button writes its named entity into the code box. The code
 * button writes the numeric reference of the first selected sample character there. OK stores the
 * trimmed box text in sCode for the caller; FormShow empties both sCode and the box before each
 * use.
 */
#include "dialogs/special_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/app_context.h"
#include "dialogs/special_code.h"

namespace {
constexpr int kSpecialHelpTopic = 140;
// Buttons 0 to 8 go on ToolBar1, the remaining fifteen on ToolBar2.
constexpr int kFirstBarButtons = 9;
}  // namespace

TFormSpecial::TFormSpecial(QWidget* parent) : DialogBase(parent, kSpecialHelpTopic)
{
    setObjectName(QStringLiteral("FormSpecial"));
    setWindowTitle(QStringLiteral("Sonderzeichen"));
    auto* v = new QVBoxLayout(this);
    ToolBar1 = named<QToolBar>(QStringLiteral("ToolBar1"));
    ToolBar2 = named<QToolBar>(QStringLiteral("ToolBar2"));
    const QList<EntityButton>& entities = ::EntityButtons();
    for (int i = 0; i < entities.size(); ++i) {
        // Object names are 1-based: EntityButton1 to EntityButton24.
        auto* b = named<QToolButton>(QStringLiteral("EntityButton%1").arg(i + 1));
        // "&" would be read as a mnemonic marker and vanish from the caption.
        b->setText(QString(entities[i].caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        b->setToolTip(entities[i].code);
        const QString code = entities[i].code;
        // A click only fills Edit1; sCode is set when OK is pressed, so the user may still edit
        // the code.
        connect(b, &QToolButton::clicked, this, [this, code] { Edit1->setText(code); });
        (i < kFirstBarButtons ? ToolBar1 : ToolBar2)->addWidget(b);
        // Appended in table order, so EntityButtons[i] matches EntityButtons()[i].
        EntityButtons.append(b);
    }
    v->addWidget(ToolBar1);
    v->addWidget(ToolBar2);

    auto* codeRow = new QHBoxLayout;
    Label1 = named<QLabel>(QStringLiteral("Label1"), QStringLiteral("Zeichencode"));
    Edit1 = named<QLineEdit>(QStringLiteral("Edit1"));
    codeRow->addWidget(Label1);
    codeRow->addWidget(Edit1);
    v->addLayout(codeRow);

    SynMemo1 = named<QPlainTextEdit>(QStringLiteral("SynMemo1"));
    SynMemo1->setPlainText(SpecialSampleText());
    // Read-only but selectable, since MakeCharCode works from the mouse or keyboard selection.
    SynMemo1->setReadOnly(true);
    SynMemo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont big = SynMemo1->font();
    big.setPointSize(big.pointSize() + 4);
    SynMemo1->setFont(big);
    SynMemo1->setMaximumHeight(90);
    v->addWidget(SynMemo1);

    BitBtn3 = named<QPushButton>(QStringLiteral("BitBtn3"), QStringLiteral("Zeichencode"));
    BitBtn3->setToolTip(QStringLiteral("Create character"));
    const OkCancel buttons =
        okCancelRow({.okName = "BitBtnOk", .cancelText = QStringLiteral("Schliessen"), .left = BitBtn3});
    BitBtnOk = buttons.ok;
    BitBtn2 = buttons.cancel;
    v->addLayout(buttons.row);

    connect(BitBtn3, &QPushButton::clicked, this, &TFormSpecial::MakeCharCode);
    connect(BitBtnOk, &QPushButton::clicked, this, [this] {
        // Whatever Edit1 holds, picked or typed, becomes the result, without surrounding blanks.
        sCode = Edit1->text().trimmed();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSpecial* TFormSpecial::of(AppContext& context)
{
    return contextDialog<TFormSpecial>(context, [&context] { return new TFormSpecial(context.dialogParent()); });
}

void TFormSpecial::FormShow()
{
    sCode.clear();
    Edit1->clear();
    // Language picks English when not 0, German otherwise.
    const bool en = Language != 0;
    setCaptions(en, {{this, {"Sonderzeichen", "Special character"}},
                     {BitBtn3, {"Zeichencode", "Key code"}},
                     {Label1, {"Zeichencode", "Key code"}},
                     {BitBtn2, {"Schliessen", "Close"}}});
}

void TFormSpecial::MakeCharCode()
{
    // A multi-character selection is allowed; NumericCharRef uses only its first character.
    const QString selected = SynMemo1->textCursor().selectedText();
    if (selected.isEmpty()) return;
    sCode = NumericCharRef(selected);
    Edit1->setText(sCode);
}
