#include "Vinculo.h"

#include "Auxiliares.h"
#include "LookupCombo.h"
#include "Numeros.h"
#include "Teclado.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QString textoDaEntrada(const QWidget *w)
{
    if (auto *le = qobject_cast<const QLineEdit *>(w))
        return le->text();
    if (auto *pe = qobject_cast<const QPlainTextEdit *>(w))
        return pe->toPlainText();
    if (auto *cb = qobject_cast<const QComboBox *>(w))
        return cb->currentText();
    return {};
}

void escreveTextoEntrada(QWidget *w, const QString &t)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setText(t);
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        pe->setPlainText(t);
    else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        // A combo whose text is the value: an entry of that text, or the
        // text itself in an editable one.
        cb->setCurrentIndex(cb->findText(t));
        if (cb->isEditable())
            cb->setEditText(t);
    }
}

QString estadoDaEntrada(const QWidget *w)
{
    if (!w)
        return {};
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentData().toString() + QChar(0x1f) + QString::number(c->currentIndex() < 0 ? -1 : 0)
               + QChar(0x1f) + c->currentText();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *te = qobject_cast<const QTextEdit *>(w))
        return te->toPlainText();
    if (auto *sb = qobject_cast<const QAbstractSpinBox *>(w))
        return sb->text();
    return textoDaEntrada(w);
}

bool entradaVazia(const QWidget *w)
{
    if (auto *combo = qobject_cast<const LookupCombo *>(w))
        return !combo->escolhido();
    return textoDaEntrada(w).trimmed().isEmpty();
}

QWidget *Vinculo::entrada(const CampoDeRegistro &c) const { return c.widget; }

bool Vinculo::leNumero(const CampoDeRegistro &c) const { return ehDecimal(textoDaEntrada(c.widget)); }

namespace {
// An empty box: NULL, or '' where the window declared so.
db::Value vazio(const CampoDeRegistro &c) { return c.vazioNulo ? db::Value() : db::Value(QString()); }

class VinculoTexto : public Vinculo {
public:
    void mostra(const CampoDeRegistro &c, const db::Value &v) const override { escreveTextoEntrada(c.widget, v.toString()); }
    db::Value valor(const CampoDeRegistro &c) const override
    {
        const QString t = textoDaEntrada(c.widget);
        return t.trimmed().isEmpty() ? vazio(c) : db::Value(t);
    }
    // A text declaration over such a column reads and writes the decimal
    // rule's way: typed "1,5", stored 1.5, shown "1,5".
    const Vinculo *emColunaDecimal() const override { return &Vinculo::decimal(); }
};

class VinculoDecimal : public Vinculo {
public:
    void mostra(const CampoDeRegistro &c, const db::Value &v) const override
    {
        // A number read back as the box will read it again: a stored
        // 1000000 must not come back as "1e+06".
        bool numero = false;
        const double d = v.toDouble(&numero);
        const bool ehNumero =
            v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
        escreveTextoEntrada(c.widget, numero && ehNumero ? decimalParaCaixa(d) : decimalParaTela(v.toString()));
    }
    db::Value valor(const CampoDeRegistro &c) const override
    {
        const QString t = textoDaEntrada(c.widget);
        return t.trimmed().isEmpty() ? vazio(c) : db::Value(decimalParaBanco(t));
    }
};

class VinculoInteiro : public Vinculo {
public:
    void mostra(const CampoDeRegistro &c, const db::Value &v) const override { escreveTextoEntrada(c.widget, v.toString()); }
    db::Value valor(const CampoDeRegistro &c) const override
    {
        const QString t = textoDaEntrada(c.widget);
        if (t.trimmed().isEmpty())
            return vazio(c);
        // Checked before the save; a window that skipped the check
        // (semNumero) still never stores a text in a number column.
        const auto v = lerInteiro(t);
        return v ? db::Value(*v) : db::Value();
    }
    bool leNumero(const CampoDeRegistro &c) const override { return lerInteiro(textoDaEntrada(c.widget)).has_value(); }
    const Vinculo *emColunaDecimal() const override { return nullptr; }
};

class VinculoLookup : public Vinculo {
public:
    std::function<void()> le(const CampoDeRegistro &c, db::Connection &cn) const override
    {
        LookupCombo::Entradas e = LookupCombo::le(c.cnLookup ? *c.cnLookup : cn, c.sqlLookup, c.branco,
                                                  c.paramsLookup ? c.paramsLookup() : db::Params{}, c.textoLookup);
        return [cb = combo(c), e = std::move(e)] { cb->aplica(e); };
    }
    // A code its list no longer offers leaves no entry current; the value
    // as read is kept by the window while the combo stays untouched.
    void mostra(const CampoDeRegistro &c, const db::Value &v) const override
    {
        LookupCombo *cb = combo(c);
        cb->setCurrentIndex(-1);
        if (cb->isEditable())
            cb->setEditText(QString());
        SelecionaCombo(cb, v.toString());
    }
    db::Value valor(const CampoDeRegistro &c) const override { return combo(c)->valor(); }

private:
    static LookupCombo *combo(const CampoDeRegistro &c) { return static_cast<LookupCombo *>(c.widget); }
};

class VinculoMarca : public Vinculo {
public:
    void mostra(const CampoDeRegistro &c, const db::Value &v) const override
    {
        static_cast<QCheckBox *>(c.widget)->setChecked(v.toString() == c.marcado.toString());
    }
    db::Value valor(const CampoDeRegistro &c) const override
    {
        return static_cast<QCheckBox *>(c.widget)->isChecked() ? c.marcado : c.desmarcado;
    }
    bool vazia(const CampoDeRegistro &) const override { return false; }
};

// A value the window computes against the value as read: a number on
// either side compares as a number (the column's affinity stores "-20.25"
// as -20.25), anything else as text.
bool mesmoValorGravado(const db::Value &calculado, const db::Value &lido)
{
    if (calculado.isNull() || lido.isNull())
        return calculado.isNull() == lido.isNull();
    if (calculado.typeId() == lido.typeId())
        return calculado == lido;
    bool a = false, b = false;
    const double x = calculado.toDouble(&a), y = lido.toDouble(&b);
    if (a && b)
        return x == y;
    return calculado.toString() == lido.toString();
}

class VinculoValor : public Vinculo {
public:
    QWidget *entrada(const CampoDeRegistro &c) const override { return c.caixa; }
    // Computed without an input of its own too (a composed number, an
    // owner's key).
    bool temEstado(const CampoDeRegistro &) const override { return true; }
    db::Value valor(const CampoDeRegistro &c) const override { return c.valor(); }
    // Its input, and what the window makes of it and of whatever else it
    // reads.
    QString estado(const CampoDeRegistro &c) const override
    {
        QString v;
        try {
            const db::Value x = c.valor();
            v = x.isNull() ? QStringLiteral("nulo") : QString::fromLatin1(x.typeName()) + QLatin1Char(':') + x.toString();
        } catch (const std::exception &) {
            v = QStringLiteral("falha");
        }
        return estadoDaEntrada(c.caixa) + QChar(0x1e) + v;
    }
    bool comoLido(const CampoDeRegistro &c, const db::Value &lido, const QString &estadoLido) const override
    {
        if (c.caixa)
            return Vinculo::comoLido(c, lido, estadoLido);
        // Composed from what the window shows and knows (a number, an
        // owner's key): unchanged while it gives the value as read; one
        // that gives another value is written, as it always was.
        try {
            return mesmoValorGravado(c.valor(), lido);
        } catch (const std::exception &) {
            return false;
        }
    }
};
// A value composed from inputs: of this window's row (each with its
// inputs) or of a parent row (never changed here). Its state is its
// inputs', one piece an input, so each input is known changed or not.
const QChar kEntreInsumos(0x1d), kEntreEntradas(0x1c);

class VinculoComposto : public Vinculo {
public:
    // Its first input of this row: where a refusal puts the focus.
    QWidget *entrada(const CampoDeRegistro &c) const override
    {
        for (const InsumoComposto &i : c.insumos)
            if (!i.doPai())
                return i.entradas.first();
        return nullptr;
    }
    bool temEstado(const CampoDeRegistro &) const override { return true; }
    db::Value valor(const CampoDeRegistro &c) const override
    {
        QList<db::Value> v;
        for (const InsumoComposto &i : c.insumos)
            v << (i.daqui ? i.daqui() : db::Value());
        return c.compoe(v);
    }
    QString estado(const CampoDeRegistro &c) const override
    {
        QStringList insumos;
        for (const InsumoComposto &i : c.insumos) {
            QStringList e;
            for (const QWidget *w : i.entradas)
                e << estadoDaEntrada(w);
            insumos << e.join(kEntreEntradas);
        }
        return insumos.join(kEntreInsumos);
    }
    bool vazia(const CampoDeRegistro &) const override { return false; }
    bool leNumero(const CampoDeRegistro &) const override { return true; }
    const Vinculo *emColunaDecimal() const override { return nullptr; }
    QList<bool> mudadosAqui(const CampoDeRegistro &c, const QString &estadoLido) const override
    {
        const QStringList antes = estadoLido.split(kEntreInsumos);
        const QStringList agora = estado(c).split(kEntreInsumos);
        QList<bool> m;
        for (int i = 0; i < c.insumos.size(); ++i)
            m << (!c.insumos[i].doPai() && (antes.size() != agora.size() || antes[i] != agora[i]));
        return m;
    }
    db::Value valorAgora(const CampoDeRegistro &c, db::Connection &cn, const LinhaLida &agora,
                         const QList<bool> &mudados, const QList<db::Value> &daqui,
                         const QList<InsumoComposto::LeituraDoPai> &pais) const override
    {
        QList<db::Value> v;
        for (int i = 0; i < c.insumos.size(); ++i) {
            const InsumoComposto &e = c.insumos[i];
            if (!e.doPai() && mudados.value(i))
                v << daqui.value(i);
            else {
                const InsumoComposto::LeituraDoPai lePai = e.doPai() ? pais.value(i) : InsumoComposto::LeituraDoPai();
                db::Value g = e.doPai() ? (lePai ? lePai(cn) : db::Value()) : e.gravado ? e.gravado(cn, agora) : db::Value();
                // A parent row not found: the window's own context.
                if (g.isNull() && e.doPai() && e.daqui)
                    g = daqui.value(i);
                v << g;
            }
        }
        return c.compoe(v);
    }
};
} // namespace

const Vinculo &Vinculo::composto()
{
    static const VinculoComposto l;
    return l;
}

const Vinculo &Vinculo::texto()
{
    static const VinculoTexto l;
    return l;
}

const Vinculo &Vinculo::decimal()
{
    static const VinculoDecimal l;
    return l;
}

const Vinculo &Vinculo::inteiro()
{
    static const VinculoInteiro l;
    return l;
}

const Vinculo &Vinculo::lookup()
{
    static const VinculoLookup l;
    return l;
}

const Vinculo &Vinculo::marca()
{
    static const VinculoMarca l;
    return l;
}

const Vinculo &Vinculo::valor()
{
    static const VinculoValor l;
    return l;
}

namespace {
// What a column declared with this type holds: a number with decimals.
bool tipoDecimal(const QString &tipo)
{
    const QString t = tipo.toUpper();
    return t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
           || t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL"));
}
} // namespace

QSet<QString> colunasDecimais(db::Connection &cn, const QString &tabela)
{
    QSet<QString> lidas;
    db::Statement st = cn.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabela));
    const int nome = st.columnIndex(QStringLiteral("name")), tipo = st.columnIndex(QStringLiteral("type"));
    while (st.next())
        if (tipoDecimal(st.text(tipo)))
            lidas.insert(st.text(nome).toUpper());
    return lidas;
}

void segueColunaDecimal(CampoDeRegistro &c, const QSet<QString> &decimais)
{
    const Vinculo *emDecimal = c.vinculo->emColunaDecimal();
    if (c.coluna.isEmpty() || !emDecimal || !decimais.contains(c.coluna.toUpper()))
        return;
    auto *caixa = qobject_cast<QLineEdit *>(c.vinculo->entrada(c));
    if (!caixa)
        return;
    filtraDecimal(caixa);
    c.vinculo = emDecimal;
}
