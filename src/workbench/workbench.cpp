#include "workbench/workbench.h"

Workbench::Workbench(AppContext& context, Document& document, SourceEditor& editor, ActionRegistry& actions,
                     ViewHost& views, QObject* parent)
    : QObject(parent), context_(context), document_(document), editor_(editor), actions_(actions), views_(views)
{
    setObjectName(QStringLiteral("Workbench"));
}
