/*
 * Connects FormModel components to Qt widgets in both directions. bind creates one widget per
 * component index, chosen by the component's kind, and records it with its validator. show copies
 * the model's state into that widget whenever the model emits componentChanged. The widgets'
 * change signals send the user's edits back through takeText and takeSelection. m_showingModel is
 * set while show writes to a widget, so the signals its writes trigger are not fed back into the
 * model. outline marks one bound widget through the one FieldOutline the binder owns.
 */
#include "component_binder.h"

#include <QComboBox>
#include <QLineEdit>

#include "field_model.h"
#include "field_outline.h"
#include "input_hint.h"
#include "memo_edit.h"
#include "text_input_validator.h"

namespace {

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
    return items;
}

void showText(QLineEdit* edit, TextInputValidator* validator, const QString& text) {
    // Only a real change is shown, so the cursor stays where the user is typing.
    if (edit->text() == text) return;
    // Before setText, the validator is given the new text's length through allowLength, so the
    // model's own value passes the validator's check.
    validator->allowLength(static_cast<int>(text.size()));
    edit->setText(text);
}

}  // namespace

ComponentBinder::ComponentBinder(FormModel& model, QObject* parent)
    : QObject(parent), m_model(model), m_outline(new FieldOutline(this)) {
    connect(&m_model, &FormModel::componentChanged, this, &ComponentBinder::show);
}

QWidget* ComponentBinder::bind(int index, QWidget* parent) {
    // Returns null for an index out of range, for one already bound, or for a kind not handled
    // below, so each component is bound at most once.
    if (index < 0 || index >= m_model.componentCount() || m_bindings.contains(index)) return nullptr;
    const Component& component = m_model.component(index);
    Binding binding;
    switch (component.kind) {
    case ComponentKind::DropDownList: {
        auto* box = new QComboBox(parent);
        // A drop-down list sends the chosen item's index to the model, not its text.
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, index](int item) { takeSelection(index, item); });
        binding.widget = box;
        break;
    }
    case ComponentKind::ComboBox: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // The suggestions come from the model; typing never adds to them.
        box->setInsertPolicy(QComboBox::NoInsert);
        binding.validator = new TextInputValidator(component.maxLength, box);
        box->setValidator(binding.validator);
        box->lineEdit()->setReadOnly(component.readOnly);
        connect(box, &QComboBox::currentTextChanged, this,
                [this, index](const QString& text) { takeText(index, text); });
        binding.widget = box;
        break;
    }
    case ComponentKind::Edit: {
        auto* edit = new QLineEdit(parent);
        binding.validator = new TextInputValidator(component.maxLength, edit);
        edit->setValidator(binding.validator);
        edit->setReadOnly(component.readOnly);
        // textEdited fires only on user edits, never on setText, so an Edit does not echo the
        // model's own text back; the other kinds depend on m_showingModel for that.
        connect(edit, &QLineEdit::textEdited, this,
                [this, index](const QString& text) { takeText(index, text); });
        binding.widget = edit;
        break;
    }
    case ComponentKind::Memo: {
        auto* memo = new MemoEdit(parent);
        memo->setMaxLines(component.maxLines);
        memo->setReadOnly(component.readOnly);
        connect(memo, &QTextEdit::textChanged, this,
                [this, index, memo] { takeText(index, memo->toPlainText()); });
        connect(memo, &MemoEdit::characterRefused, memo,
                [memo](const QString& message) { showInputHint(memo, message); });
        binding.widget = memo;
        break;
    }
    default:
        return nullptr;
    }
    // Characters refused by a validator raise a hint at the widget that owns it; a memo's own
    // refusals are connected above.
    if (binding.validator) {
        QWidget* field = binding.widget;
        connect(binding.validator, &TextInputValidator::characterRefused, field,
                [field](const QString& message) { showInputHint(field, message); });
    }
    binding.widget->setObjectName(component.name);
    binding.widget->setEnabled(component.enabled);
    m_bindings.insert(index, binding);
    // The new widget is filled from the model at once; m_showingModel keeps that fill from being
    // written back.
    show(index);
    return binding.widget;
}

QWidget* ComponentBinder::widget(int index) const {
    return m_bindings.value(index).widget;
}

void ComponentBinder::show(int index) {
    const auto found = m_bindings.constFind(index);
    if (found == m_bindings.constEnd()) return;
    const Component& component = m_model.component(index);
    // The earlier flag is restored rather than cleared, so a show nested inside another show
    // leaves it set.
    const bool wasShowing = m_showingModel;
    m_showingModel = true;
    if (auto* edit = qobject_cast<QLineEdit*>(found->widget)) {
        showText(edit, found->validator, component.text);
    } else if (auto* memo = qobject_cast<MemoEdit*>(found->widget)) {
        memo->showText(component.lines.join(QLatin1Char('\n')));
    } else if (auto* box = qobject_cast<QComboBox*>(found->widget)) {
        // Items are rebuilt only when they differ from the model's list. The rebuild selects no
        // item, and the lines below set the text or the model's selection.
        if (itemsOf(box) != component.items) {
            box->clear();
            box->addItems(component.items);
            box->setCurrentIndex(-1);
        }
        if (box->isEditable())
            showText(box->lineEdit(), found->validator, component.text);
        else if (box->currentIndex() != component.selectedIndex)
            box->setCurrentIndex(component.selectedIndex);
    }
    m_showingModel = wasShowing;
}

void ComponentBinder::takeText(int index, const QString& text) {
    // Edits that show itself causes are ignored here; only the user's changes reach the model.
    if (!m_showingModel) m_model.setText(m_model.component(index).name, text);
}

void ComponentBinder::takeSelection(int index, int item) {
    if (!m_showingModel) m_model.setSelectedIndex(m_model.component(index).name, item);
}

bool ComponentBinder::outline(const QString& name) {
    // A name with no bound widget returns false and outlines nothing.
    QWidget* field = widget(m_model.indexOf(name));
    if (!field) return false;
    m_outline->outline(field);
    return true;
}

QWidget* ComponentBinder::outlinedWidget() const {
    return m_outline->outlined();
}
