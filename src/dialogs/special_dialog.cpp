#include "dialogs/special_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/special_code.h"

namespace {
constexpr int kSpecialHelpTopic = 140;
constexpr int kFirstBarButtons = 9;
}  // namespace

TFormSpecial::TFormSpecial(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSpecial"));
    setWindowTitle(QStringLiteral("Sonderzeichen"));
    auto* v = new QVBoxLayout(this);
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar2 = new QToolBar;
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    const QList<EntityButton>& entities = ::EntityButtons();
    for (int i = 0; i < entities.size(); ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("EntityButton%1").arg(i + 1));
        // "&" would be read as a mnemonic marker and vanish from the caption.
        b->setText(QString(entities[i].caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        b->setToolTip(entities[i].code);
        const QString code = entities[i].code;
        connect(b, &QToolButton::clicked, this, [this, code] { Edit1->setText(code); });
        (i < kFirstBarButtons ? ToolBar1 : ToolBar2)->addWidget(b);
        EntityButtons.append(b);
    }
    v->addWidget(ToolBar1);
    v->addWidget(ToolBar2);

    auto* codeRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Zeichencode"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    codeRow->addWidget(Label1);
    codeRow->addWidget(Edit1);
    v->addLayout(codeRow);

    SynMemo1 = new QPlainTextEdit;
    SynMemo1->setObjectName(QStringLiteral("SynMemo1"));
    SynMemo1->setPlainText(SpecialSampleText());
    SynMemo1->setReadOnly(true);
    SynMemo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont big = SynMemo1->font();
    big.setPointSize(big.pointSize() + 4);
    SynMemo1->setFont(big);
    SynMemo1->setMaximumHeight(90);
    v->addWidget(SynMemo1);

    auto* buttons = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("Zeichencode"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Create character"));
    addOkCancel(buttons, BitBtnOk, "BitBtnOk", BitBtn2, "BitBtn2", QStringLiteral("Schliessen"), BitBtn3);
    v->addLayout(buttons);

    connect(BitBtn3, &QPushButton::clicked, this, &TFormSpecial::MakeCharCode);
    connect(BitBtnOk, &QPushButton::clicked, this, [this] {
        sCode = Edit1->text().trimmed();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSpecial* TFormSpecial::of(AppContext& context)
{
    return &context.dialog<TFormSpecial>([&context] {
        auto* d = new TFormSpecial(context.dialogParent());
        connect(d, &TFormSpecial::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
}

void TFormSpecial::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormSpecial::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kSpecialHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSpecial::FormShow()
{
    sCode.clear();
    Edit1->clear();
    const bool en = Language != 0;
    setWindowTitle(en ? QStringLiteral("Special character") : QStringLiteral("Sonderzeichen"));
    BitBtn3->setText(en ? QStringLiteral("Key code") : QStringLiteral("Zeichencode"));
    Label1->setText(en ? QStringLiteral("Key code") : QStringLiteral("Zeichencode"));
    BitBtn2->setText(en ? QStringLiteral("Close") : QStringLiteral("Schliessen"));
}

void TFormSpecial::MakeCharCode()
{
    const QString selected = SynMemo1->textCursor().selectedText();
    if (selected.isEmpty()) return;
    sCode = NumericCharRef(selected);
    Edit1->setText(sCode);
}
