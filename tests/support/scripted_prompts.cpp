#include "support/scripted_prompts.h"

namespace {
template <typename T>
T pop(std::deque<T>& queue, T fallback)
{
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}
}  // namespace

Prompts::Answer ScriptedPrompts::message(const QString& text, const QString& caption, Icon icon, Buttons buttons)
{
    shown.append({QStringLiteral("message"), text, caption, icon, buttons, {}});
    Answer fallback = Answer::Cancel;
    if (buttons == Buttons::Ok) fallback = Answer::Ok;
    if (buttons == Buttons::YesNo) fallback = Answer::No;
    return pop(answers, fallback);
}

std::optional<QString> ScriptedPrompts::input(const QString& caption, const QString& label, const QString& value)
{
    shown.append({QStringLiteral("input"), label, caption, Icon::None, Buttons::OkCancel, {}});
    (void)value;
    return pop(inputs, std::optional<QString>());
}

QString ScriptedPrompts::openFile(const FileRequest& request)
{
    shown.append({QStringLiteral("open"), {}, request.caption, Icon::None, Buttons::OkCancel, request});
    QStringList chosen = pop(files, QStringList());
    return chosen.isEmpty() ? QString() : chosen.first();
}

QStringList ScriptedPrompts::openFiles(const FileRequest& request)
{
    shown.append({QStringLiteral("openFiles"), {}, request.caption, Icon::None, Buttons::OkCancel, request});
    return pop(files, QStringList());
}

QString ScriptedPrompts::saveFile(const FileRequest& request)
{
    shown.append({QStringLiteral("save"), {}, request.caption, Icon::None, Buttons::OkCancel, request});
    QStringList chosen = pop(files, QStringList());
    return chosen.isEmpty() ? QString() : chosen.first();
}

QString ScriptedPrompts::chooseFolder(const QString& caption, const QString& folder)
{
    FileRequest request;
    request.caption = caption;
    request.folder = folder;
    shown.append({QStringLiteral("folder"), {}, caption, Icon::None, Buttons::OkCancel, request});
    QStringList chosen = pop(files, QStringList());
    return chosen.isEmpty() ? QString() : chosen.first();
}

std::optional<QColor> ScriptedPrompts::chooseColor(const QColor& initial)
{
    shown.append({QStringLiteral("color"), initial.name(), {}, Icon::None, Buttons::OkCancel, {}});
    return pop(colors, std::optional<QColor>());
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QFont& initial)
{
    shown.append({QStringLiteral("font"), initial.family(), {}, Icon::None, Buttons::OkCancel, {}});
    return pop(fonts, std::optional<QFont>());
}

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == QLatin1String("message")) texts.append(s.text);
    return texts;
}
