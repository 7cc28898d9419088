#include "dialogs/form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_context.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/form_code.h"

namespace {

constexpr int kFormsHelpTopic = 150;
const QString kUrlEncoded = QStringLiteral("application/x-www-form-urlencoded");
const QString kMultipart = QStringLiteral("multipart/form-data");

QLabel* namedLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QCheckBox* namedCheck(const QString& name, const QString& text, bool checked)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(name);
    c->setChecked(checked);
    return c;
}

}  // namespace

TFormFormular::TFormFormular(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFormular"));
    setWindowTitle(QStringLiteral("Forms"));
    auto* g = new QGridLayout(this);
    Label1 = namedLabel(QStringLiteral("Label1"), QStringLiteral("Name"));
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("Action (Mail/URL)"));
    Label3 = namedLabel(QStringLiteral("Label3"), QStringLiteral("Method"));
    Label5 = namedLabel(QStringLiteral("Label5"), QStringLiteral("Enctype"));
    Label4 = namedLabel(QStringLiteral("Label4"), QStringLiteral("onSubmit (optional)"));
    EditName = new QLineEdit(QStringLiteral("MyForm"));
    EditName->setObjectName(QStringLiteral("EditName"));
    EditAction = new QLineEdit(QStringLiteral("mailto:info@example.com"));
    EditAction->setObjectName(QStringLiteral("EditAction"));
    Method = new QComboBox;
    Method->setObjectName(QStringLiteral("Method"));
    Method->setEditable(true);
    Method->addItems({QStringLiteral("get"), QStringLiteral("post"), QString()});
    Method->setCurrentIndex(1);
    EncType = new QComboBox;
    EncType->setObjectName(QStringLiteral("EncType"));
    EncType->setEditable(true);
    EncType->addItems({kUrlEncoded, kMultipart, QStringLiteral("text/plain")});
    EncType->setCurrentIndex(0);
    EditSubmit = new QLineEdit;
    EditSubmit->setObjectName(QStringLiteral("EditSubmit"));
    CheckInput = namedCheck(QStringLiteral("CheckInput"), QStringLiteral("Eingabefeld einfügen"), true);
    CheckUpload = namedCheck(QStringLiteral("CheckUpload"), QStringLiteral("Datei Upload einfügen"), false);
    CheckSubmit = namedCheck(QStringLiteral("CheckSubmit"), QStringLiteral("Submit Button einfügen"), true);
    CheckReset = namedCheck(QStringLiteral("CheckReset"), QStringLiteral("Reset Button einfügen"), true);

    g->addWidget(Label1, 0, 0);
    g->addWidget(EditName, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(EditAction, 1, 1);
    g->addWidget(Label3, 2, 0);
    g->addWidget(Method, 2, 1);
    g->addWidget(Label5, 3, 0);
    g->addWidget(EncType, 3, 1);
    g->addWidget(Label4, 4, 0);
    g->addWidget(EditSubmit, 4, 1);
    g->addWidget(CheckInput, 5, 0, 1, 2);
    g->addWidget(CheckUpload, 6, 0, 1, 2);
    g->addWidget(CheckSubmit, 7, 0, 1, 2);
    g->addWidget(CheckReset, 8, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    addOkCancel(buttons, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", QStringLiteral("Abbrechen"));
    g->addLayout(buttons, 9, 0, 1, 2);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        MakeForm();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(CheckUpload, &QCheckBox::clicked, this, &TFormFormular::CheckUploadClick);
}

TFormFormular* TFormFormular::of(AppContext& context)
{
    return &context.dialog<TFormFormular>([&context] {
        auto* d = new TFormFormular(context.dialogParent());
        connect(d, &TFormFormular::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
}

void TFormFormular::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormFormular::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kFormsHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormFormular::FormShow()
{
    FormCode.clear();
    const bool en = Sprache != 0;
    CheckSubmit->setText(en ? QStringLiteral("Insert submit button") : QStringLiteral("Submit Button einfügen"));
    CheckReset->setText(en ? QStringLiteral("Insert reset button") : QStringLiteral("Reset Button einfügen"));
    CheckInput->setText(en ? QStringLiteral("Insert input") : QStringLiteral("Eingabefeld einfügen"));
    CheckUpload->setText(en ? QStringLiteral("Insert file upload") : QStringLiteral("Datei Upload einfügen"));
    BitBtn2->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}

void TFormFormular::CheckUploadClick()
{
    // A file upload only reaches the server in a multipart post.
    if (CheckUpload->isChecked()) {
        Method->setCurrentIndex(Method->findText(QStringLiteral("post")));
        EncType->setCurrentIndex(EncType->findText(kMultipart));
    } else {
        EncType->setCurrentIndex(EncType->findText(kUrlEncoded));
    }
}

void TFormFormular::MakeForm()
{
    FormSpec in;
    in.name = EditName->text();
    in.action = EditAction->text();
    in.method = Method->currentText();
    in.encType = EncType->currentText();
    in.onSubmit = EditSubmit->text();
    in.sampleInput = CheckInput->isChecked();
    in.sampleUpload = CheckUpload->isChecked();
    in.submitButton = CheckSubmit->isChecked();
    in.resetButton = CheckReset->isChecked();
    FormCode = ::FormCode(in);
}
