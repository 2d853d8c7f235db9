#include "Atalhos.h"

#include "Form.h"
#include "OrdemDeLeitura.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QShortcutEvent>
#include <algorithm>

namespace {

class AtalhosDasJanelas : public QObject {
protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() != QEvent::Shortcut)
            return false;
        auto *se = static_cast<QShortcutEvent *>(evento);
        auto *b = qobject_cast<QAbstractButton *>(alvo);
        if (!se->isAmbiguous() || !b)
            return false;
        const QList<QAbstractButton *> botoes = botoesDoAtalho(b->window(), se->key());
        if (botoes.size() < 2)
            return false; // shared with something else than a button: Qt's way
        botoes.first()->animateClick();
        return true;
    }
};

} // namespace

QList<QAbstractButton *> botoesDoAtalho(QWidget *janela, const QKeySequence &tecla)
{
    QList<QAbstractButton *> botoes;
    if (!janela || tecla.isEmpty())
        return botoes;
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->window() == janela && b->isVisible() && b->isEnabled() && b->shortcut() == tecla)
            botoes << b;
    if (botoes.size() < 2)
        return botoes;
    const auto *form = qobject_cast<const Form *>(janela);
    const QList<QWidget *> leitura = ordemDeLeitura(janela);
    auto peso = [form](const QAbstractButton *b) { return form ? form->pesoDoAtalho(b) : 0; };
    auto lugar = [&leitura](QAbstractButton *b) {
        const qsizetype i = leitura.indexOf(b);
        return i < 0 ? leitura.size() : i;
    };
    std::stable_sort(botoes.begin(), botoes.end(), [&](QAbstractButton *a, QAbstractButton *b) {
        if (peso(a) != peso(b))
            return peso(a) > peso(b);
        return lugar(a) < lugar(b);
    });
    return botoes;
}

void instalaAtalhosDasJanelas()
{
    static AtalhosDasJanelas *filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new AtalhosDasJanelas;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}
