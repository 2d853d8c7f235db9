#include "LugarCompartilhado.h"

#include "SegundoClique.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {

class Lugar : public QObject {
public:
    explicit Lugar(QObject *dono) : QObject(dono) {}

    void vigia(QAbstractButton *b) { b->installEventFilter(this); }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        const QMouseEvent *m = cliqueDoMouse(evento);
        if (!m || m->button() != Qt::LeftButton)
            return false;
        auto *botao = static_cast<QAbstractButton *>(alvo);
        if (evento->type() == QEvent::MouseButtonRelease) {
            if (botao != m_engolido)
                return false;
            m_engolido = nullptr;
            return true;
        }
        const quint64 t = m->timestamp();
        // An event made by the program itself carries no time: no pointer,
        // no double click.
        if (t == 0) {
            m_houve = false;
            m_atendido = botao;
            m_engolido = nullptr;
            return false;
        }
        // The double-click event that follows a press belongs to that press.
        if (evento->type() == QEvent::MouseButtonDblClick && m_houve && t == m_ultimo
            && (botao == m_engolido || botao == m_atendido))
            return botao == m_engolido;
        // Event times, not the clock: they are what Qt tells double clicks by.
        const bool logo = m_houve && t >= m_ultimo && t - m_ultimo < quint64(QApplication::doubleClickInterval());
        m_houve = true;
        m_ultimo = t;
        if (logo && botao != m_atendido) {
            // The user pressed before the new button could be seen; a quick
            // series stays with the first button's press.
            m_engolido = botao;
            return true;
        }
        m_atendido = botao;
        m_engolido = nullptr;
        return false;
    }

private:
    QPointer<QAbstractButton> m_atendido; // took the last press let through
    QPointer<QAbstractButton> m_engolido; // its press dropped: its release too
    quint64 m_ultimo = 0;
    bool m_houve = false;
};

} // namespace

void compartilhaLugar(std::initializer_list<QAbstractButton *> botoes)
{
    if (botoes.size() == 0)
        return;
    auto *lugar = new Lugar(*botoes.begin());
    for (QAbstractButton *b : botoes)
        lugar->vigia(b);
}
