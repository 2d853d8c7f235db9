#include "GravacaoDeRegistro.h"

#include "Mensagens.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <stdexcept>
#include <tuple>

namespace {
// The schema name of the parent's file, attached for a save.
const QString kEsquemaPai = QStringLiteral("pai_registro");

bool mesmoValor(const db::Value &a, const db::Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

void acrescenta(QStringList &l, const QString &nome)
{
    if (!l.contains(nome))
        l << nome;
}

// A composed value with a column and an input from a parent row: it follows
// that parent even while untouched here.
bool seguePai(const CampoDeRegistro &c)
{
    for (const InsumoComposto &i : c.insumos)
        if (i.doPai())
            return !c.coluna.isEmpty();
    return false;
}

// A caption as a message names it: without the access key's "&", the
// required mark "*", the ":" and the runs of blanks that lay a label out
// ("Tamanho Amostra:*     (cm)" is "Tamanho Amostra (cm)").
QString semMarcas(QString t)
{
    t.remove(QLatin1Char('&'));
    t.remove(QLatin1Char('*'));
    t.remove(QLatin1Char(':'));
    return t.simplified();
}

// The caption beside or above an input, as the window's layouts place it:
// a form row's label, a grid's label above it (or before it), a tick's own
// text. Empty when the input has none.
QLabel *rotuloNoLayout(QLayout *l, QWidget *w)
{
    if (!l)
        return nullptr;
    if (auto *f = qobject_cast<QFormLayout *>(l))
        if (auto *r = qobject_cast<QLabel *>(f->labelForField(w)))
            return r;
    const int i = l->indexOf(w);
    if (i >= 0) {
        if (auto *g = qobject_cast<QGridLayout *>(l)) {
            int linha, coluna, linhas, colunas;
            g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            for (const auto &[dl, dc] : {std::pair{-1, 0}, std::pair{0, -1}}) {
                QLayoutItem *item = g->itemAtPosition(linha + dl, coluna + dc);
                if (auto *r = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
                    return r;
            }
        } else if (i > 0) {
            if (auto *r = qobject_cast<QLabel *>(l->itemAt(i - 1)->widget()))
                return r;
        }
        return nullptr;
    }
    for (int k = 0; k < l->count(); ++k)
        if (QLabel *r = rotuloNoLayout(l->itemAt(k)->layout(), w))
            return r;
    return nullptr;
}

QString rotuloDaEntrada(QWidget *w)
{
    if (!w)
        return {};
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return semMarcas(b->text());
    const QWidget *janela = w->window();
    for (QLabel *r : janela->findChildren<QLabel *>())
        if (r->buddy() == w)
            return semMarcas(r->text());
    // The input itself, or the frame that holds it with its unit.
    for (QWidget *x = w; x && x != janela; x = x->parentWidget())
        if (QLabel *r = rotuloNoLayout(x->parentWidget() ? x->parentWidget()->layout() : nullptr, x))
            if (!semMarcas(r->text()).isEmpty())
                return semMarcas(r->text());
    return {};
}
} // namespace

void LinhaLida::le(const db::Statement &st)
{
    m_valores.clear();
    for (int i = 0; i < st.columnCount(); ++i)
        m_valores.insert(st.columnName(i).toUpper(), st.value(i));
}

std::optional<db::Value> donoDeclarado(const registro::Ficha &f)
{
    if (f.colunaDono.isEmpty() || !f.dono)
        return std::nullopt;
    return f.dono();
}

void leRegistro(db::Connection &cn, const registro::Ficha &f, qint64 chave, const std::optional<db::Value> &dono,
                LinhaLida &linha)
{
    linha.limpa();
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1").arg(f.tabela, f.chave);
    db::Params p{chave};
    if (!f.colunaDono.isEmpty() && dono) {
        sql += QStringLiteral(" AND %1 = ?2").arg(f.colunaDono);
        p.push_back(*dono);
    }
    db::Statement st = cn.query(sql, p);
    if (st.next())
        linha.le(st);
}

void leRegistro(db::Connection &cn, const registro::Ficha &f, qint64 chave, LinhaLida &linha)
{
    leRegistro(cn, f, chave, donoDeclarado(f), linha);
}

std::optional<qint64> linhaDoPai(db::Connection &cn, const registro::Ficha &f, const db::Value &pai)
{
    if (pai.isNull())
        return std::nullopt;
    const auto v = cn.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 ORDER BY %1 LIMIT 1").arg(f.chave, f.tabela, f.umPorPai.coluna),
        {pai});
    if (!v || v->isNull())
        return std::nullopt;
    return v->toLongLong();
}

void excluiRegistro(db::Connection &cn, const registro::Ficha &f, qint64 chave,
                    const std::function<void(db::Connection &, qint64)> &extra)
{
    db::Transaction t(cn);
    cn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(f.tabela, f.chave), {chave});
    if (extra)
        extra(cn, chave);
    t.commit();
}

QString legendaDoCampo(const CampoDeRegistro &c)
{
    if (!c.legenda.isEmpty())
        return semMarcas(c.legenda);
    QString l = rotuloDaEntrada(c.vinculo->entrada(c));
    if (l.isEmpty() && !c.nomeObrigatorio.isEmpty())
        l = semMarcas(c.nomeObrigatorio);
    return l.isEmpty() ? c.coluna : l;
}

QString legendaDoInsumo(const InsumoComposto &i)
{
    if (!i.legenda.isEmpty())
        return semMarcas(i.legenda);
    return i.entradas.isEmpty() ? QString() : rotuloDaEntrada(i.entradas.first());
}

db::Value CampoEntregue::valor() const
{
    if (intocado)
        return *intocado;
    if (!confirmado)
        throw std::logic_error("campo não confirmado entregue à gravação");
    return *confirmado;
}

void CampoEntregue::confirma()
{
    const CampoDeRegistro &c = *campo;
    insumosConfirmados.clear();
    paisConfirmados.clear();
    legendasDosInsumos.clear();
    for (const InsumoComposto &i : c.insumos) {
        insumosConfirmados << (i.daqui ? i.daqui() : db::Value());
        paisConfirmados << (i.pai ? i.pai() : InsumoComposto::LeituraDoPai());
    }
    if (!intocado)
        confirmado = c.vinculo->valor(c);
    legenda.clear();
    if (lido) {
        legenda = legendaDoCampo(c);
        for (const InsumoComposto &i : c.insumos)
            legendasDosInsumos << legendaDoInsumo(i);
    }
}

void GravacaoDeRegistro::Entrada::confirma(const registro::Ficha &f)
{
    dono = donoDeclarado(f);
    paiEmOutroBanco.reset();
    if (f.paiEmOutroBanco.valor)
        paiEmOutroBanco = f.paiEmOutroBanco.valor();
}

GravacaoDeRegistro::GravacaoDeRegistro(const registro::Ficha &ficha, db::Connection &cn, Entrada entrada)
    : m_ficha(ficha), m_cn(cn), m_entrada(std::move(entrada))
{
}

const CampoEntregue &GravacaoDeRegistro::entregue(const CampoDeRegistro &c) const
{
    for (const CampoEntregue &e : m_entrada.campos)
        if (e.campo == &c)
            return e;
    throw std::logic_error("campo não entregue à gravação");
}

bool GravacaoDeRegistro::gravaColuna(const QString &coluna) const
{
    if (m_entrada.inclusao)
        return true;
    for (const CampoEntregue &e : m_entrada.campos)
        if (e.campo->naAlteracao && e.campo->coluna.compare(coluna, Qt::CaseInsensitive) == 0 && e.mudou())
            return true;
    return false;
}

db::Value GravacaoDeRegistro::valorNaGravacao(const CampoDeRegistro &c, db::Connection &cn) const
{
    return valorNaGravacao(entregue(c), cn);
}

bool GravacaoDeRegistro::escreve(const CampoDeRegistro &c, db::Connection &cn) const
{
    return escreve(entregue(c), cn);
}

db::Value GravacaoDeRegistro::valorNaGravacao(const CampoEntregue &e, db::Connection &cn) const
{
    static const LinhaLida nenhuma;
    const LinhaLida &agora = !m_entrada.inclusao && m_agora ? *m_agora : nenhuma;
    const CampoDeRegistro &c = *e.campo;
    if (e.mudou())
        return c.insumos.isEmpty() ? e.valor()
                                   : c.vinculo->valorAgora(c, cn, agora, e.insumosMudados, e.insumosConfirmados,
                                                           e.paisConfirmados);
    // Untouched: what is stored, or what a value that follows its parent
    // is made of now.
    if (seguePai(c))
        return c.vinculo->valorAgora(c, cn, agora, QList<bool>(c.insumos.size(), false), e.insumosConfirmados,
                                     e.paisConfirmados);
    return c.coluna.isEmpty() ? db::Value() : agora.valor(c.coluna);
}

bool GravacaoDeRegistro::escreve(const CampoEntregue &e, db::Connection &cn) const
{
    if (e.mudou())
        return true;
    return seguePai(*e.campo) && m_agora && !mesmoValor(valorNaGravacao(e, cn), m_agora->valor(e.campo->coluna));
}

const std::optional<db::Value> &GravacaoDeRegistro::dono() const
{
    // A declared owner not taken would widen the save to every owner's rows.
    if (!m_entrada.dono && !m_ficha.colunaDono.isEmpty() && m_ficha.dono)
        throw std::logic_error("dono não entregue à gravação");
    return m_entrada.dono;
}

std::optional<db::Value> GravacaoDeRegistro::valorDoPai() const
{
    for (const CampoEntregue &e : m_entrada.campos)
        if (e.campo->coluna.compare(m_ficha.umPorPai.coluna, Qt::CaseInsensitive) == 0)
            return e.valor();
    if (m_ficha.colunaDono.compare(m_ficha.umPorPai.coluna, Qt::CaseInsensitive) == 0)
        return dono();
    return std::nullopt;
}

std::optional<PaiNoInicio> GravacaoDeRegistro::paiAgora() const
{
    if (m_ficha.umPorPai.coluna.isEmpty())
        return std::nullopt;
    const std::optional<db::Value> pai = valorDoPai();
    if (!pai || pai->isNull())
        return std::nullopt;
    return PaiNoInicio{*pai, linhaDoPai(m_cn, m_ficha, *pai).has_value()};
}

bool GravacaoDeRegistro::paiExiste() const
{
    const registro::Ficha::PaiEmOutroBanco &p = m_ficha.paiEmOutroBanco;
    if (p.valor && !m_entrada.paiEmOutroBanco)
        throw std::logic_error("pai não entregue à gravação");
    const db::Value v = m_entrada.paiEmOutroBanco.value_or(db::Value());
    if (v.isNull())
        return true; // no parent named: the window's own checks speak of it
    return m_cn.scalar(QStringLiteral("SELECT 1 FROM %1.%2 WHERE %3 = ?1").arg(kEsquemaPai, p.tabela, p.coluna), {v})
        .has_value();
}

std::optional<std::pair<qint64, QString>> GravacaoDeRegistro::unicoDeOutro() const
{
    const bool inclusao = m_entrada.inclusao;
    for (const registro::Ficha::Unico &u : m_ficha.unicos) {
        QStringList condicoes;
        db::Params valores;
        bool escrita = inclusao;
        for (const QString &coluna : u.colunas) {
            std::optional<db::Value> v;
            for (const CampoEntregue &e : m_entrada.campos) {
                if (e.campo->coluna.compare(coluna, Qt::CaseInsensitive) != 0)
                    continue;
                v = valorNaGravacao(e, m_cn);
                escrita = escrita || (e.campo->naAlteracao && escreve(e, m_cn));
                break;
            }
            if (!v && m_ficha.colunaDono.compare(coluna, Qt::CaseInsensitive) == 0)
                v = dono();
            if (!v || v->isNull()) {
                condicoes.clear(); // a NULL meets no other row
                break;
            }
            valores.push_back(*v);
            condicoes << QStringLiteral("%1 = ?%2").arg(coluna).arg(valores.size());
        }
        // Values this save leaves as stored cannot meet another row.
        if (condicoes.isEmpty() || !escrita)
            continue;
        if (!inclusao) {
            valores.push_back(m_entrada.chave);
            condicoes << QStringLiteral("%1 <> ?%2").arg(m_ficha.chave).arg(valores.size());
        }
        const auto outra = m_cn.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1")
                                           .arg(m_ficha.chave, m_ficha.tabela, condicoes.join(QStringLiteral(" AND "))),
                                       valores);
        if (outra && !outra->isNull())
            return std::pair{outra->toLongLong(), kMsgGravadoPorOutro.arg(u.registro, u.paraPai)};
    }
    return std::nullopt;
}

QString GravacaoDeRegistro::Conflitos::texto() const
{
    // Each caption once, under the first list that holds it.
    QStringList dois, outro, aqui;
    for (const QString &n : pelosDois)
        acrescenta(dois, n);
    for (const QString &n : soPeloOutro)
        if (!dois.contains(n))
            acrescenta(outro, n);
    for (const QString &n : soNestaTela)
        if (!dois.contains(n) && !outro.contains(n))
            acrescenta(aqui, n);
    return textoAlteradoPorOutro(dois, outro, aqui);
}

GravacaoDeRegistro::Resultado GravacaoDeRegistro::executa()
{
    const bool inclusao = m_entrada.inclusao;
    Resultado r;
    r.chave = m_entrada.chave;
    // The parent's file joins the save: its row is read under the same
    // write transaction, so nobody deletes it between the look and the commit.
    std::optional<db::Anexo> anexoPai;
    if (db::Connection *outro = m_ficha.paiEmOutroBanco.banco) {
        try {
            anexoPai.emplace(m_cn, *outro, kEsquemaPai);
        } catch (const std::exception &) {
            r.desfecho = Desfecho::Falhou;
            r.erro = std::current_exception();
            r.falhaNoAnexo = true;
            return r;
        }
    }
    LinhaLida agora;
    m_agora = &agora;
    const auto semAgora = qScopeGuard([this] { m_agora = nullptr; });
    try {
        db::Transaction t(m_cn);
        // The row as stored now, under the write lock: nobody changes it
        // between this read and the write.
        if (!inclusao) {
            leRegistro(m_cn, m_ficha, m_entrada.chave, dono(), agora);
            // A row still there under another owner than the one confirmed
            // is a failed save, not a deleted row.
            if (agora.eof() && dono()
                && m_cn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1").arg(m_ficha.tabela, m_ficha.chave),
                               {m_entrada.chave}))
                throw std::runtime_error("registro inexistente");
            if (agora.eof())
                r.desfecho = Desfecho::Excluido;
        }
        if (r.desfecho == Desfecho::Feita && anexoPai && !paiExiste())
            r.desfecho = Desfecho::PaiExcluido;
        if (r.desfecho == Desfecho::Feita && inclusao && !m_ficha.umPorPai.coluna.isEmpty()) {
            // A row for this parent the entry did not know of when it began
            // is another user's, recorded meanwhile.
            const std::optional<db::Value> pai = valorDoPai();
            const std::optional<qint64> outra = pai ? linhaDoPai(m_cn, m_ficha, *pai) : std::nullopt;
            const std::optional<PaiNoInicio> &inicio = m_entrada.paiNoInicio;
            const bool conhecida = inicio && inicio->tinhaLinha && pai && mesmoValor(inicio->valor, *pai);
            if (outra && !conhecida) {
                r.desfecho = Desfecho::GravadoPorOutro;
                r.chaveDoOutro = *outra;
                r.texto = kMsgGravadoPorOutro.arg(m_ficha.umPorPai.registro, m_ficha.umPorPai.paraPai);
            }
        }
        if (r.desfecho == Desfecho::Feita)
            if (const auto outra = unicoDeOutro()) {
                r.desfecho = Desfecho::GravadoPorOutro;
                std::tie(r.chaveDoOutro, r.texto) = *outra;
            }
        if (r.desfecho == Desfecho::Feita && confereGravados)
            if ((r.impedimento = confereGravados(m_cn, inclusao)))
                r.desfecho = Desfecho::Recusada;
        Conflitos conflitos;
        if (r.desfecho == Desfecho::Feita)
            r.desfecho = grava(agora, conflitos);
        if (r.desfecho == Desfecho::Conflito)
            r.texto = conflitos.texto();
        if (r.desfecho == Desfecho::Feita) {
            if (inclusao)
                r.chave = m_cn.lastInsertId();
            for (const registro::GravaCompanheira &g : m_entrada.companheiras)
                g(m_cn, r.chave);
            if (gravaExtra)
                gravaExtra(m_cn, inclusao, r.chave);
            // What the window keeps when its read back after the commit is
            // given up.
            leRegistro(m_cn, m_ficha, r.chave, dono(), r.gravada);
            t.commit();
        }
    } catch (const std::exception &) {
        // Rolled back: the window's inputs, key and mode as they were.
        r = Resultado{};
        r.desfecho = Desfecho::Falhou;
        r.erro = std::current_exception();
    }
    return r;
}

GravacaoDeRegistro::Desfecho GravacaoDeRegistro::grava(const LinhaLida &agora, Conflitos &conflitos) const
{
    QStringList colunas;
    db::Params valores;
    if (m_entrada.inclusao) {
        for (const CampoEntregue &e : m_entrada.campos) {
            const CampoDeRegistro &c = *e.campo;
            if (c.coluna.isEmpty())
                continue;
            colunas << c.coluna;
            valores.push_back(c.insumos.isEmpty() ? e.valor() : valorNaGravacao(e, m_cn));
        }
        QStringList marcas;
        for (int i = 1; i <= colunas.size(); ++i)
            marcas << QStringLiteral("?%1").arg(i);
        m_cn.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_ficha.tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  valores);
        return Desfecho::Feita;
    }
    for (const CampoEntregue &e : m_entrada.campos) {
        const CampoDeRegistro &c = *e.campo;
        if (c.coluna.isEmpty() || !c.naAlteracao)
            continue;
        // Untouched here: it keeps what is stored now, another user's newer
        // value included; a value that follows its parent is made again of
        // its inputs as stored now when it is out of step.
        if (!e.mudou()) {
            if (seguePai(c)) {
                // Its parent read once: the value is both compared and written.
                const db::Value v = valorNaGravacao(e, m_cn);
                if (!mesmoValor(v, agora.valor(c.coluna))) {
                    colunas << c.coluna;
                    valores.push_back(v);
                }
            }
            continue;
        }
        if (!c.insumos.isEmpty()) {
            // The inputs are one unit: changed here, any of them changed
            // there is a conflict. The box tells the inputs the other user
            // changed from those changed on both sides.
            QStringList soAqui;
            bool la = false;
            for (int i = 0; e.lido && i < c.insumos.size(); ++i) {
                const InsumoComposto &insumo = c.insumos[i];
                if (insumo.doPai() || !insumo.gravado)
                    continue;
                if (mesmoValor(e.lido->insumos.value(i), insumo.gravado(m_cn, agora))) {
                    if (e.insumosMudados.value(i))
                        soAqui << e.legendasDosInsumos.value(i);
                    continue;
                }
                la = true;
                acrescenta(e.insumosMudados.value(i) ? conflitos.pelosDois : conflitos.soPeloOutro,
                           e.legendasDosInsumos.value(i));
            }
            if (la)
                conflitos.soNestaTela << soAqui;
            colunas << c.coluna;
            valores.push_back(valorNaGravacao(e, m_cn));
            continue;
        }
        if (e.lido && !mesmoValor(e.lido->valor, agora.valor(c.coluna)))
            acrescenta(conflitos.pelosDois, e.legenda);
        colunas << c.coluna;
        valores.push_back(e.valor());
    }
    if (!conflitos.vazio())
        return Desfecho::Conflito;
    if (colunas.isEmpty())
        return Desfecho::Feita;
    QStringList sets;
    for (int i = 0; i < colunas.size(); ++i)
        sets << QStringLiteral("%1 = ?%2").arg(colunas[i]).arg(i + 1);
    valores.push_back(m_entrada.chave);
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                      .arg(m_ficha.tabela, sets.join(QStringLiteral(", ")), m_ficha.chave)
                      .arg(valores.size());
    if (const std::optional<db::Value> &d = dono()) {
        valores.push_back(*d);
        sql += QStringLiteral(" AND %1 = ?%2").arg(m_ficha.colunaDono).arg(valores.size());
    }
    m_cn.exec(sql, valores);
    // An update of no row is never a save.
    return m_cn.changes() == 0 ? Desfecho::Excluido : Desfecho::Feita;
}
