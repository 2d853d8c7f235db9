#pragma once
// What the tests of the section's record editors (classification,
// petrogenesis, photomicrographs) share on top of ApoioMicroscopia.h: the
// bar buttons on show, the inputs enabled, and small picture files written
// into the program's fotos/ folder.

#include "ApoioMicroscopia.h"
#include "RecordWindow.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

namespace editores_teste {

// The bar buttons on show, by name, in bar order ("&Sair" always is).
inline QString botoes(const RecordWindow &f)
{
    QStringList l;
    for (const QPushButton *b : {f.cmdAdd, f.cmdSalvar, f.cmdEdit, f.cmdCancel, f.cmdDelete})
        if (!b->isHidden())
            l << b->objectName();
    return l.join(QLatin1Char(','));
}

// The named inputs that are enabled, in the order given.
inline QString habilitados(const QWidget &f, const QStringList &nomes)
{
    QStringList l;
    for (const QString &n : nomes) {
        auto *w = f.findChild<QWidget *>(n);
        if (!w)
            qFatal("no input %s", qPrintable(n));
        if (w->isEnabled())
            l << n;
    }
    return l.join(QLatin1Char(','));
}

// A small JPEG of one colour with a diagonal line.
inline bool criaJpeg(const QString &caminho, QColor cor = Qt::darkCyan, QSize tamanho = QSize(160, 120))
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    QPainter p(&img);
    p.setPen(Qt::white);
    p.drawLine(0, 0, tamanho.width() - 1, tamanho.height() - 1);
    p.end();
    return img.save(caminho, "JPG");
}

inline bool escreve(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

// Every file under a folder (subfolders included) with a digest of its
// content: equal before and after means nothing was copied, moved,
// deleted or overwritten there.
inline QStringList retrato(const QString &pasta)
{
    QStringList l;
    QDir d(pasta);
    for (const QFileInfo &i : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (i.isDir()) {
            for (const QString &s : retrato(i.filePath()))
                l << i.fileName() + QLatin1Char('/') + s;
            continue;
        }
        QFile f(i.filePath());
        f.open(QIODevice::ReadOnly);
        l << i.fileName() + QLatin1Char(' ') +
                 QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return l;
}

} // namespace editores_teste
