/*
 * Builds Qt widgets from panel descriptions and then reads and sets them by control id. Create
 * makes one widget per control, tags it with its id and gives it its start value. Only after that
 * does it connect the widget's signals, queued, to the report callback. BuildControls walks the
 * description in order and puts a control with a tab index onto that page of the last tab panel
 * built before it, then widens labels with FitLabels. ControlValue, SetControlValue and
 * SetControlEnabled look a widget up by id below a root and act by its widget type.
 */
#include "app/panels/qt/ControlBuilder.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <limits>
#include <map>
#include <new>
#include <vector>

#include "app/qt/Gadgets.h"
#include "app/qt/Text.h"

namespace orv::app {
namespace {

// Narrows by clamping instead of truncating, so 5000000000 becomes 2147483647 and an out-of-range
// bound or value stays at the edge.
int ToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Qt item views take -1 for "no selection"; anything else outside the items is no selection too.
int Selection(std::int64_t value, int count) {
    // For example a value of 2 with 2 items gives -1, and so does -5.
    return value >= 0 && value < count ? static_cast<int>(value) : -1;
}

// Events arrive queued, like the window events of a message loop: a handler may then destroy
// the control that sent its event.
QWidget* Create(QWidget* parent, const ControlDescription& control, const LanguageTable& language,
                const GadgetCallback& report) {
    const int id = control.id;
    auto text = [&](const EntryText& t) { return ToQString(ResolveText(language, t)); };
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::Option: {
            auto* option = new QRadioButton(text(control.text), parent);
            // Here and in every case below, the start value is set before the signal is connected,
            // so building raises no event.
            option->setChecked(control.value == 1);
            // The widget itself is the connection's context, so the connection ends with the
            // widget; report and id are captured by value and outlive this call.
            QObject::connect(option, &QRadioButton::clicked, option,
                             [report, id] { report(id, EventKind::LeftClick); }, Qt::QueuedConnection);
            widget = option;
            break;
        }
        case ControlKind::Text: widget = new QLabel(text(control.text), parent); break;
        case ControlKind::Image: {
            auto* image = new QLabel(parent);
            image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = image;
            break;
        }
        case ControlKind::Spin: {
            auto* spin = new QSpinBox(parent);
            // The range is set before the value, so the value is clamped to this range and not to
            // the spin's default one. A start value of 500 would otherwise show the default
            // maximum of 99, and a value below the minimum shows the minimum.
            spin->setRange(ToInt(control.minimum), ToInt(control.maximum));
            spin->setValue(ToInt(control.value));
            QObject::connect(spin, &QSpinBox::valueChanged, spin,
                             [report, id] { report(id, EventKind::Change); }, Qt::QueuedConnection);
            widget = spin;
            break;
        }
        case ControlKind::TabPanel: {
            auto* tabs = new QTabWidget(parent);
            // Titles one below the other: every tab stays visible with its whole title, where
            // a row of them would hide some behind scroll arrows.
            tabs->setTabPosition(QTabWidget::West);
            tabs->setUsesScrollButtons(false);
            tabs->tabBar()->setElideMode(Qt::ElideNone);
            // Each tab gets an empty page widget, and BuildControls parents that tab's controls
            // onto it.
            for (const EntryText& title : control.items) tabs->addTab(new QWidget(tabs), text(title));
            tabs->setCurrentIndex(Selection(control.value, tabs->count()));
            QObject::connect(tabs, &QTabWidget::currentChanged, tabs,
                             [report, id] { report(id, EventKind::Change); }, Qt::QueuedConnection);
            widget = tabs;
            break;
        }
        case ControlKind::List: {
            auto* list = new QListWidget(parent);
            for (const EntryText& item : control.items) list->addItem(text(item));
            list->setCurrentRow(Selection(control.value, list->count()));
            QObject::connect(list, &QListWidget::currentRowChanged, list,
                             [report, id] { report(id, EventKind::Change); }, Qt::QueuedConnection);
            // A click on another row thus reports Change and LeftClick, while a click on the
            // selected row reports only LeftClick.
            QObject::connect(list, &QListWidget::itemClicked, list,
                             [report, id] { report(id, EventKind::LeftClick); }, Qt::QueuedConnection);
            widget = list;
            break;
        }
        case ControlKind::Choice: {
            auto* choice = new QComboBox(parent);
            for (const EntryText& item : control.items) choice->addItem(text(item));
            choice->setCurrentIndex(Selection(control.value, choice->count()));
            QObject::connect(choice, &QComboBox::currentIndexChanged, choice,
                             [report, id] { report(id, EventKind::Change); }, Qt::QueuedConnection);
            widget = choice;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(text(control.text), parent);
            QObject::connect(button, &QPushButton::clicked, button,
                             [report, id] { report(id, EventKind::LeftClick); }, Qt::QueuedConnection);
            widget = button;
            break;
        }
    }
    // The id tag is what FindGadget matches, so every lookup by id in this file depends on it.
    SetGadgetId(widget, id);
    widget->setGeometry(control.x, control.y, control.width, control.height);
    widget->setEnabled(control.enabled);
    widget->show();
    return widget;
}

// The width a label needs: its own when the text fits, else the text wraps onto the lines the
// label's height holds, widened only for a word that is wider; one line of the whole text when
// even that does not fit.
int NeededLabelWidth(const QLabel& label, int width, int height) {
    const QFontMetrics metrics = label.fontMetrics();
    const QString text = label.text();
    const int whole = metrics.horizontalAdvance(text);
    if (whole <= width) return width;
    // Example: the label is 60 wide, the text 150 and the widest word 70, so wrapped is 70. If the
    // text wrapped at 70 fits the label's height the label needs 70, else 150.
    int wrapped = width;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
        wrapped = std::max(wrapped, metrics.horizontalAdvance(word));
    // The very tall rectangle leaves the height open, so boundingRect measures every wrapped line.
    const QRect lines = metrics.boundingRect(QRect(0, 0, wrapped, std::numeric_limits<int>::max() / 2),
                                             Qt::TextWordWrap, text);
    return lines.height() <= height ? wrapped : whole;
}

// Gives each label with a buddy the room its text needs. The labels of one page grow alike and
// their buddies move right by as much, so the spins stay in one column.
void FitLabels(QWidget& parent, const PanelDescription& panel) {
    struct Row {
        QLabel* label;
        QWidget* buddy;
    };
    // Labels are grouped by their parent widget, so the container and each tab page are fitted on
    // their own.
    std::map<QWidget*, std::vector<Row>> pages;
    std::map<QWidget*, int> growth;
    for (const ControlDescription& c : panel.controls) {
        if (c.kind != ControlKind::Text || c.buddy < 0) continue;
        auto* label = FindGadget<QLabel>(&parent, c.id);
        QWidget* buddy = FindGadget(&parent, c.buddy);
        // A label or buddy id that was not built is skipped, and that row stays as described.
        if (!label || !buddy) continue;
        QWidget* page = label->parentWidget();
        pages[page].push_back({label, buddy});
        // NeededLabelWidth never gives less than the width passed in, so growth is 0 or more.
        // Labels needing 10 and 25 more make the whole page grow by 25.
        growth[page] = std::max(growth[page], NeededLabelWidth(*label, c.width, c.height) - c.width);
    }
    for (auto& [page, rows] : pages) {
        const int more = growth[page];
        for (const Row& row : rows) {
            row.label->resize(row.label->width() + more, row.label->height());
            // Word wrap goes on only for a label whose single line still does not fit after the
            // growth.
            row.label->setWordWrap(row.label->fontMetrics().horizontalAdvance(row.label->text()) > row.label->width());
            // Each buddy moves by the page's growth rather than its own label's, which keeps the
            // column straight.
            row.buddy->move(row.buddy->x() + more, row.buddy->y());
        }
    }
}

}  // namespace

std::optional<FailureText> BuildControls(QWidget& parent, const PanelDescription& panel,
                                         const LanguageTable& language, const GadgetCallback& report) {
    QTabWidget* tabs = nullptr;
    for (const ControlDescription& control : panel.controls) {
        QWidget* into = &parent;
        // A tab index with no preceding tab panel, or one past its pages, puts the control onto
        // parent instead.
        if (control.tab >= 0 && tabs && control.tab < tabs->count()) into = tabs->widget(control.tab);
        QWidget* widget = nullptr;
        try {
            widget = Create(into, control, language, report);
        } catch (const std::bad_alloc&) {
            // Only a control whose description carries a failure text turns an allocation failure
            // into a returned message; for the others the exception is rethrown. Widgets built
            // before stay in parent either way.
            if (control.failure) return control.failure;
            throw;
        }
        if (control.kind == ControlKind::TabPanel) tabs = static_cast<QTabWidget*>(widget);
    }
    // Labels are fitted only once all buddies exist, and not at all when a creation failed.
    FitLabels(parent, panel);
    return std::nullopt;
}

std::optional<std::int64_t> ControlValue(QWidget& root, int id) {
    QWidget* widget = FindGadget(&root, id);
    // A null widget fails every qobject_cast, so an unknown id gives nothing; labels and buttons
    // give nothing too.
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) return spin->value();
    if (auto* list = qobject_cast<QListWidget*>(widget)) return list->currentRow();
    if (auto* choice = qobject_cast<QComboBox*>(widget)) return choice->currentIndex();
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) return tabs->currentIndex();
    if (auto* option = qobject_cast<QRadioButton*>(widget)) return option->isChecked() ? 1 : 0;
    return std::nullopt;
}

bool SetControlValue(QWidget& root, int id, std::int64_t value) {
    QWidget* widget = FindGadget(&root, id);
    if (!widget) return false;
    // Blocking the widget's signals keeps the queued reports from being posted at all, which is
    // how a program-side setting stays silent.
    const QSignalBlocker quiet(widget);
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        spin->setValue(ToInt(value));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->setCurrentRow(Selection(value, list->count()));
    } else if (auto* choice = qobject_cast<QComboBox*>(widget)) {
        choice->setCurrentIndex(Selection(value, choice->count()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        tabs->setCurrentIndex(Selection(value, tabs->count()));
    } else {
        // Options, labels and buttons are not set here and give false even though the id exists.
        return false;
    }
    return true;
}

bool SetControlEnabled(QWidget& root, int id, bool enabled) {
    QWidget* widget = FindGadget(&root, id);
    if (!widget) return false;
    widget->setEnabled(enabled);
    return true;
}

}  // namespace orv::app
