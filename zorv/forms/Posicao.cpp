#include "Posicao.h"

#include <QtGlobal>
#include <cstdlib>

namespace posicao {

QRect dentroDa(const QRect &area, QRect quadro)
{
    if (!area.isValid())
        return quadro;
    // Right and bottom first, so a frame larger than the area ends with its
    // top left inside.
    if (quadro.right() > area.right())
        quadro.moveRight(area.right());
    if (quadro.bottom() > area.bottom())
        quadro.moveBottom(area.bottom());
    if (quadro.left() < area.left())
        quadro.moveLeft(area.left());
    if (quadro.top() < area.top())
        quadro.moveTop(area.top());
    return quadro;
}

QSize cabeNa(const QRect &area, QSize quadro)
{
    if (!area.isValid())
        return quadro;
    return quadro.boundedTo(area.size());
}

QRect centrado(const QRect &area, QSize quadro)
{
    QRect r(QPoint(0, 0), quadro);
    r.moveCenter(area.center());
    return dentroDa(area, r);
}

QRect centradoSobre(const QRect &area, const QRect &abridor, QSize quadro)
{
    QRect r(QPoint(0, 0), quadro);
    r.moveCenter(abridor.center());
    return dentroDa(area, r);
}

Lado aoLado(const QRect &area, const QRect &fora, QSize janela)
{
    // An opener partly off the screen comes inside it first.
    const QRect abridor = dentroDa(area, fora);
    Lado l{abridor, QRect(QPoint(abridor.right() + 1, abridor.top()), janela)};
    if (!area.isValid())
        return l;
    const int largura = abridor.width() + janela.width();
    if (abridor.right() + janela.width() <= area.right()) {
        // Room to the right.
    } else if (abridor.left() - janela.width() >= area.left()) {
        l.janela.moveLeft(abridor.left() - janela.width());
    } else if (largura <= area.width()) {
        // The opener steps aside: to the left with the window at its right,
        // or to the right with the window at its left, whichever moves less.
        const int paraEsquerda = area.right() + 1 - largura;
        const int paraDireita = area.left() + janela.width();
        if (std::abs(paraEsquerda - abridor.left()) <= std::abs(paraDireita - abridor.left())) {
            l.abridor.moveLeft(paraEsquerda);
            l.janela.moveLeft(l.abridor.right() + 1);
        } else {
            l.abridor.moveLeft(paraDireita);
            l.janela.moveLeft(area.left());
        }
    } else if (area.right() - abridor.right() < abridor.left() - area.left()) {
        // No way to keep both whole: the side with more room.
        l.janela.moveLeft(abridor.left() - janela.width());
    }
    l.abridor = dentroDa(area, l.abridor);
    l.janela = dentroDa(area, l.janela);
    return l;
}

} // namespace posicao
