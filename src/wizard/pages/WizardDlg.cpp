/*
 * Provides the frame every wizard page shares: a step list on the left, a work area the subclasses
 * fill, and Back, Next and Cancel buttons. Back and Next call the OnBack and OnNext handlers when
 * set. Cancel, Esc and the title-bar button all end in closeEvent and OnClose. SetSteps redraws
 * the step list for the current position, and each time the page is shown ArrangeTabOrder rebuilds
 * the tab chain from the controls' positions.
 */
#include "wizard/pages/WizardDlg.h"

#include <QCloseEvent>
#include <algorithm>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TWizardDlg::TWizardDlg(const QString &formName, QWidget *parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Wizard Dlg"));
    // Application-modal: while a page is open, the program's other windows take no input.
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);
    resize(760, 520);

    m_steps = new QListWidget(this);
    m_steps->setObjectName(QStringLiteral("lstSteps"));
    // The step list only displays progress, so it takes no focus and stays out of the tab chain.
    m_steps->setFocusPolicy(Qt::NoFocus);
    m_steps->setSelectionMode(QAbstractItemView::SingleSelection);
    m_steps->setFixedWidth(170);
    m_steps->setWordWrap(true);
    m_steps->setSpacing(4);

    m_workArea = new QWidget(this);
    m_workArea->setObjectName(QStringLiteral("pnlWork"));

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    btnBack = new QPushButton(tr("&Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(tr("&Next"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    // As the default button, Next is triggered by Enter unless the focused control uses Enter
    // itself.
    btnNext->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(tr("Close the wizard (Esc)"));

    m_buttonRow = new QHBoxLayout();
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(btnBack);
    m_buttonRow->addWidget(btnNext);
    m_buttonRow->addWidget(btnCancel);

    auto *right = new QVBoxLayout();
    right->addWidget(m_workArea, 1);
    right->addWidget(line);
    right->addLayout(m_buttonRow);

    auto *outer = new QHBoxLayout(this);
    outer->addWidget(m_steps);
    outer->addLayout(right, 1);

    connect(btnBack, &QPushButton::clicked, this, [this] {
        if (OnBack)
            OnBack(this);
    });
    connect(btnNext, &QPushButton::clicked, this, [this] {
        if (OnNext)
            OnNext(this);
    });
    // Cancel closes the window instead of rejecting it, so closeEvent and OnClose run.
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

void TWizardDlg::SetSteps(const std::vector<TStep> &steps, int current)
{
    m_steps->clear();
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        // Each entry shows first and second on two lines, with second also given as the tooltip.
        auto *item = new QListWidgetItem(steps[i].first + QLatin1Char('\n') + steps[i].second, m_steps);
        item->setToolTip(steps[i].second);
        QFont font = item->font();
        font.setBold(i == current);
        item->setFont(font);
        // Steps other than the current one are greyed with the palette's disabled text colour.
        if (i != current)
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    // An out-of-range current, such as -1, leaves no row selected and the title unchanged.
    // Example: with five steps and current 2, the third item is bold and selected, and its first
    // string becomes the title.
    if (current >= 0 && current < m_steps->count())
        m_steps->setCurrentRow(current);
    if (current >= 0 && current < static_cast<int>(steps.size()))
        setWindowTitle(steps[current].first);
}

void TWizardDlg::reject()
{
    // Esc calls reject; sending it to close makes it act like Cancel and the title-bar button, so
    // OnClose runs.
    close();
}

void TWizardDlg::CloseQuietly()
{
    m_closingQuietly = true;
    close();
    m_closingQuietly = false;
}

void TWizardDlg::closeEvent(QCloseEvent *event)
{
    // The close is always accepted; OnClose can react to it but cannot stop it.
    if (OnClose)
        OnClose(this);
    event->accept();
}

void TWizardDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show so visibility is final; hidden controls such as the first page's
    // Back button are left out.
    ArrangeTabOrder();
}

void TWizardDlg::ArrangeTabOrder()
{
    // Activating the layout now sets the geometries that the position sort below reads.
    if (layout())
        layout()->activate();
    auto focusable = [this](QWidget *widget) {
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(this);
    };
    // Controls in plain containers of the work area (a page part) take part;
    // inner parts of compound controls (a combo box's line edit, a spin
    // box's editor) keep their own order.
    auto insideControl = [this, focusable](QWidget *widget) {
        // The walk stops at the work area; a widget with a focusable ancestor inside it belongs to
        // that compound control.
        for (QWidget *parent = widget->parentWidget(); parent && parent != m_workArea; parent = parent->parentWidget()) {
            if (focusable(parent))
                return true;
        }
        return false;
    };
    auto position = [this](QWidget *widget) { return widget->mapTo(this, QPoint(0, 0)); };
    std::vector<QWidget *> work;
    for (QWidget *widget : m_workArea->findChildren<QWidget *>()) {
        if (focusable(widget) && !insideControl(widget))
            work.push_back(widget);
    }
    // Widgets whose tops differ by at most half a line count as one row and are ordered left to
    // right. Example: with a 16-pixel font the tolerance is 8, so tops at 100 and 106 sort by x,
    // while tops at 100 and 110 sort by y.
    const int rowTolerance = fontMetrics().height() / 2;
    std::stable_sort(work.begin(), work.end(), [&](QWidget *a, QWidget *b) {
        const QPoint pa = position(a);
        const QPoint pb = position(b);
        if (qAbs(pa.y() - pb.y()) > rowTolerance)
            return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    std::vector<QWidget *> buttons;
    // The buttons follow the work area in their row order, Back, Next then Cancel, skipping the
    // stretch and any hidden button.
    for (int i = 0; i < m_buttonRow->count(); ++i) {
        QWidget *widget = m_buttonRow->itemAt(i)->widget();
        if (widget && focusable(widget))
            buttons.push_back(widget);
    }
    work.insert(work.end(), buttons.begin(), buttons.end());
    // Chaining each adjacent pair fixes the whole order; with fewer than two widgets nothing
    // changes.
    for (std::size_t i = 1; i < work.size(); ++i)
        setTabOrder(work[i - 1], work[i]);
}
