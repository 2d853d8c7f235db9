/*
 * Builds the look shared by both update splash windows. The constructor fixes the window size in
 * twips and lays a peach frame over the whole window. It places on that frame a banner and a large
 * picture, both painted once by the two drawing functions at the size of their labels, plus the
 * title and status labels. The window is then centred on the primary screen. escreveStatus sets
 * the status text, passes it to the acompanhaStatus hook when one is set, and then lets pending
 * paint and timer events run so the text appears while the start is blocked.
 */
#include "BaseSplash.h"

#include "Montagem.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Used both for the frame's background and, through the same palette, for the status label's fill.
const QColor kPessego(255, 224, 192);

// The banner: the system's name over a strip of strata.
QPixmap desenhaBanner(int w, int h)
{
    QPixmap p(w, h);
    // The transparent fill lets the frame show through past the rounded corners.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, w, 0);
    fundo.setColorAt(0, QColor(110, 60, 30));
    fundo.setColorAt(1, QColor(196, 130, 60));
    g.setBrush(fundo);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
    const QColor faixas[] = {QColor(232, 196, 120), QColor(150, 150, 140), QColor(205, 120, 90)};
    for (int i = 0; i < 3; ++i) {
        g.setBrush(faixas[i]);
        // The three 3-pixel strips fill rows h-14 to h-6, inside the bottom 14 pixels that the
        // name's text rectangle leaves out.
        g.drawRect(QRectF(12, h - 14 + i * 3, w - 24, 3));
    }
    QFont f(QStringLiteral("Arial"));
    // The name takes 45% of the banner's height; a 100-pixel banner gets 45-pixel letters.
    f.setPixelSize(h * 45 / 100);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, w, h - 14), Qt::AlignCenter, QStringLiteral("BRELVO"));
    return p;
}

// The large picture: an outcrop in section, folded layers under a hill.
QPixmap desenhaFigura(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ceu(0, 0, 0, h * 0.45);
    ceu.setColorAt(0, QColor(120, 170, 220));
    ceu.setColorAt(1, QColor(225, 238, 250));
    g.setPen(Qt::NoPen);
    g.setBrush(ceu);
    g.drawRoundedRect(QRectF(0, 0, w, h), 10, 10);
    // Clipping to the rounded outline keeps the layers and grass from painting past the corners.
    g.setClipPath([&] {
        QPainterPath c;
        c.addRoundedRect(QRectF(0, 0, w, h), 10, 10);
        return c;
    }());

    // The hill's profile, then layers that follow a fold below it.
    auto superficie = [&](double x) { return h * (0.42 - 0.16 * std::exp(-std::pow((x - w * 0.55) / (w * 0.22), 2))); };
    const QColor camadas[] = {QColor(214, 180, 110), QColor(168, 120, 80), QColor(190, 190, 175),
                              QColor(120, 135, 150), QColor(222, 200, 150), QColor(150, 95, 85),
                              QColor(200, 150, 120)};
    const int n = int(std::size(camadas));
    // Shallowest layer first: each next path starts lower and covers the bottom of the one before,
    // so bands remain.
    for (int i = 0; i < n; ++i) { // each deeper layer over the one above
        QPainterPath c;
        // The base of layer i lies at (0.30 + 0.11i)h; the seventh layer, i = 6, sits at 0.96h.
        const double base = h * (0.30 + 0.11 * i);
        c.moveTo(0, h);
        for (int x = 0; x <= w; x += 4) {
            // Every layer uses the same sine, with period 0.9w and amplitude 0.09h, so the layers
            // fold together.
            const double dobra = h * 0.09 * std::sin(x * 6.2832 / (w * 0.9) + 0.6);
            // std::max picks the lower of the two points, so no layer ever rises above the hill's
            // surface.
            c.lineTo(x, std::max(superficie(x), base + dobra));
        }
        c.lineTo(w, h);
        c.closeSubpath();
        g.setBrush(camadas[i]);
        g.setPen(QPen(camadas[i].darker(130), 1));
        g.drawPath(c);
    }
    // Grass on the surface and a fault crossing the layers.
    QPainterPath relva;
    for (int x = 0; x <= w; x += 4)
        x == 0 ? relva.moveTo(x, superficie(x)) : relva.lineTo(x, superficie(x));
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor(90, 140, 60), 5));
    g.drawPath(relva);
    g.setPen(QPen(QColor(60, 40, 30), 2, Qt::DashLine));
    g.drawLine(QPointF(w * 0.28, h), QPointF(w * 0.40, superficie(w * 0.40)));
    // Clipping is turned off so the border, drawn 1 pixel inside the edge, is stroked in full.
    g.setClipping(false);
    g.setPen(QPen(QColor(110, 70, 40), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 10, 10);
    return p;
}

} // namespace

BaseSplash::BaseSplash(const QString &nome) : Form(nome)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(tw(11310), tw(9120));

    moldura = new QFrame(this);
    moldura->setObjectName(QStringLiteral("Frame1"));
    moldura->setGeometry(0, 0, width(), height());
    moldura->setFrameShape(QFrame::Box);
    moldura->setLineWidth(2);
    moldura->setAutoFillBackground(true);
    QPalette pal = moldura->palette();
    pal.setColor(QPalette::Window, kPessego);
    pal.setColor(QPalette::WindowText, QColor(90, 50, 20));
    moldura->setPalette(pal);

    auto *banner = new QLabel(moldura);
    banner->setObjectName(QStringLiteral("imgBanner"));
    banner->setGeometry(tw(180), tw(180), tw(3900), tw(960));
    // The pixmap is drawn only after setGeometry, because it takes the label's final width and
    // height.
    banner->setPixmap(desenhaBanner(banner->width(), banner->height()));

    lblTitulo = new QLabel(QStringLiteral("BRELVO - Sistema de entrada de dados de Afloramentos"), moldura);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont ft(QStringLiteral("Arial"));
    ft.setPointSizeF(14.25);
    lblTitulo->setFont(ft);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setGeometry(tw(120), tw(1260), width() - tw(240), tw(480));

    auto *figura = new QLabel(moldura);
    figura->setObjectName(QStringLiteral("imgFigura"));
    figura->setGeometry(tw(1305), tw(1860), tw(8700), tw(6060));
    figura->setPixmap(desenhaFigura(figura->width(), figura->height()));

    lblStatus = new QLabel(moldura);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(tw(2020), tw(8760), tw(7215), tw(300));
    QFont fs;
    fs.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    fs.setPointSizeF(9.75);
    fs.setBold(true);
    lblStatus->setFont(fs);
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setAutoFillBackground(true);
    // Together with the auto-filled background, the shared palette paints the status line peach,
    // so text written over the animation stays readable.
    lblStatus->setPalette(pal);

    // Borderless and of fixed size: centred once, before it first shows.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void BaseSplash::escreveStatus(const QString &texto)
{
    lblStatus->setText(texto);
    // The hook sees each text before the repaint.
    if (acompanhaStatus)
        acompanhaStatus(texto);
    repintaSplash();
}

void repintaSplash()
{
    // Clicks and keys stay queued until the start finishes; only paint and timers run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
