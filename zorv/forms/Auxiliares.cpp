/*
 * Fills and clears the controls of record windows. It selects combo entries by their item data,
 * empties a window's input controls except those flagged by a dynamic property, and writes the
 * current outcrop into a window's header. The current outcrop comes from one function held in a
 * file-level variable: setFonteAfloramentoAtual must store it before afloramentoAtual or
 * PreencheCabecalho run, or they throw.
 */
#include "Auxiliares.h"
#include "Vinculo.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <stdexcept>

namespace {
// Dynamic property names that LimpaCampos reads; marcaCampoMascarado and marcaListaArquivos set
// them to true.
const char *kMascarado = "brelvoMascarado";
const char *kListaArquivos = "brelvoListaArquivos";
std::function<AfloramentoAtual()> g_fonte;

QWidget *controleNomeado(QWidget *janela, const char *nome)
{
    QWidget *w = janela->findChild<QWidget *>(QString::fromLatin1(nome));
    if (!w)
        throw std::runtime_error(std::string("controle inexistente: ") + nome);
    return w;
}

// The header's controls are boxes, never lists.
void escreveTexto(QWidget *w, const QString &texto)
{
    if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QPlainTextEdit *>(w))
        throw std::runtime_error("controle não é uma caixa de texto");
    escreveTextoEntrada(w, texto);
}
} // namespace

void SelecionaCombo(QComboBox *combo, qint64 codigo)
{
    // First match wins; entries without item data are skipped, and no match leaves the current
    // index as it was.
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant d = combo->itemData(i);
        if (d.isValid() && d.toLongLong() == codigo) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void SelecionaCombo(QComboBox *combo, const QString &codigo)
{
    bool ok = false;
    // Parsed as a double and then truncated: " 12.7 " trims to 12.7 and selects code 12.
    const double v = codigo.trimmed().toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("código não numérico: " + codigo.toStdString());
    SelecionaCombo(combo, qint64(v));
}

void marcaCampoMascarado(QWidget *w) { w->setProperty(kMascarado, true); }
void marcaListaArquivos(QWidget *w) { w->setProperty(kListaArquivos, true); }

void LimpaCampos(QWidget *janela)
{
    const auto filhos = janela->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        if (w->property(kMascarado).toBool())
            continue;
        if (auto *cb = qobject_cast<QComboBox *>(w)) {
            // Index -1 clears the selection, but an editable combo keeps its typed text until it
            // is cleared as well.
            cb->setCurrentIndex(-1);
            if (cb->isEditable())
                cb->setEditText(QString());
        } else if (auto *le = qobject_cast<QLineEdit *>(w)) {
            // The line edits inside combos and spin boxes belong to them.
            if (qobject_cast<QComboBox *>(le->parentWidget()) || qobject_cast<QAbstractSpinBox *>(le->parentWidget()))
                continue;
            le->setText(QString());
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
            pe->setPlainText(QString());
        } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
            te->setPlainText(QString());
        } else if (auto *ck = qobject_cast<QCheckBox *>(w)) {
            ck->setChecked(false);
        } else if (auto *lw = qobject_cast<QListWidget *>(w); lw && w->property(kListaArquivos).toBool()) {
            lw->setCurrentRow(-1);
        }
    }
}

void setFonteAfloramentoAtual(std::function<AfloramentoAtual()> fonte) { g_fonte = std::move(fonte); }

AfloramentoAtual afloramentoAtual()
{
    if (!g_fonte)
        throw std::runtime_error("janela de afloramento não carregada");
    return g_fonte();
}

void PreencheCabecalho(QWidget *janela)
{
    // Both controls are looked up before the outcrop is read, so a missing control throws before
    // either box is written.
    QWidget *cod = controleNomeado(janela, "txtCod");
    QWidget *top = controleNomeado(janela, "txtToponimia");
    const AfloramentoAtual c = afloramentoAtual();
    escreveTexto(cod, QString::number(c.cod));
    escreveTexto(top, c.toponimia);
}
