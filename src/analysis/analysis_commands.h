#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "analysis/html_check.h"

class Workbench;
class TFormSEO;

// Handlers of the HTML check, the problem stepping on F4, remove formatting and the
// search-engine check.
class AnalysisCommands : public QObject {
    Q_OBJECT

public:
    explicit AnalysisCommands(Workbench& form);

    void Paragraph1Click();
    void RemoveFormat1Click();
    void SEOCheck1Click();
    // F4: a new problem scan when no stepping is under way, else the next problem.
    void CheckNextFinding();
    void ProblemScan();
    void NextProblem();

    TFormSEO* seoDialog();

    // The matches of the last problem scan and the number of the next one to show
    // (0: no stepping under way).
    QList<Finding> problems;
    int problemIndex = 0;

private:
    void showInfo(const QString& text);
    void centreOnLine(int line);

    Workbench& form_;
    QPointer<TFormSEO> seo_;
};
