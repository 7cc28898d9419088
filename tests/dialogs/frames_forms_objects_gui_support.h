#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>

#include "app/designer_host.h"
#include "app/main_form.h"
#include "support/form_fixture.h"

// Runs fn on the next modal dialog once the event loop of its exec() is running.
inline void onNextModal(std::function<void(QDialog*)> fn)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [fn, poll] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            fn(d);
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// Clicks the named button of the next modal dialog, after prepare has set its boxes.
inline void clickOnNextModal(const QString& button, std::function<void(QDialog*)> prepare = {})
{
    onNextModal([button, prepare](QDialog* d) {
        if (prepare) prepare(d);
        if (auto* b = d->findChild<QPushButton*>(button)) b->click();
        else d->reject();
    });
}

// A designer host that records what the commands ask of the page.
struct RecordingHost : DesignerHost {
    struct Call {
        QString name;
        QVariant value;
    };
    QList<Call> commands;
    QStringList inserted;
    QStringList wrapped;
    QString type = QStringLiteral("Text");
    QString selected = QStringLiteral("word");
    bool design = true;
    bool wrapOk = true;

    bool hasDocument() const override { return true; }
    bool designMode() const override { return design; }
    QString selectionType() override { return type; }
    QString ReadDesignerSelection() override { return type == QLatin1String("Text") ? selected : QString(); }
    bool execCommand(const QString& name, bool, const QVariant& value) override
    {
        commands.append({name, value});
        return true;
    }
    bool InsertDesignerHtml(const QString& html) override
    {
        inserted.append(html);
        return true;
    }
    bool WrapDesignerSelection(const QString& open, const QString& close) override
    {
        wrapped.append(open + u'|' + close);
        return wrapOk;
    }
};

// Puts the window into the Browser view over a recording host, without the engine.
inline RecordingHost* browserViewWithRecorder(TMainForm& form)
{
    auto host = std::make_unique<RecordingHost>();
    RecordingHost* raw = host.get();
    form.setDesignerHost(std::move(host));
    const bool blocked = form.PageControl1->blockSignals(true);
    form.setActiveView(1);
    form.PageControl1->blockSignals(blocked);
    return raw;
}
