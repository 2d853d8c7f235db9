#pragma once
// What the user typed in a window since its edit mode began. Every control
// of the window that takes a value is watched; the state of each is taken
// at the first touch of the user's hands in edit mode (a key, a click, the
// wheel, a drop), before the touch acts, so what the window itself writes
// (a row shown, a rule's refill) never counts as typing.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class QWidget;

class VigiaDigitacao : public QObject {
public:
    explicit VigiaDigitacao(QWidget *janela);

    // Watches the controls the window has now; once.
    void vigia();
    // A mode begins (edit mode or not) with nothing typed.
    void recomeca(bool emEdicao);
    // The user gave up what was typed.
    void descarta() { m_antes.reset(); }
    // In edit mode, a touched control holds another value than before the
    // first touch: closing would lose it.
    bool pendente() const;

protected:
    bool eventFilter(QObject *, QEvent *e) override;

private:
    QStringList estados() const;

    QWidget *m_janela;
    QList<QPointer<QWidget>> m_entradas;
    bool m_vigiando = false;
    bool m_edicao = false;
    std::optional<QStringList> m_antes;
};
