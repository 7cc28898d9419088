#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>

#include "app/main_form.h"
#include "support/fake_designer_host.h"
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

// Puts the window into the Browser view over a recording host, without the engine.
inline FakeDesignerHost* browserViewWithRecorder(TMainForm& form)
{
    FakeDesignerHost& host = FakeDesignerHost::showBrowserView(form);
    host.design = true;
    return &host;
}
