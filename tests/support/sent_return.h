/*
 * Fills the history tables with one sent return of form 7724 for period 2009. Headers go into HCAB
 * and boxes into HDET, both keyed by document type 6, the taxpayer number, period, form, week 0
 * and CORREL. CORREL ties each box row to its sending, so a test passes sending.correl to
 * insertSentBox to file a box under that header.
 */
#pragma once

#include "tests/support/insert_row.h"

// A return as the history tables hold it once sent: one header row per sending and its box rows.
namespace testkit {

// Plain Latin-1 literals, so the two sendings can be constexpr. Each field becomes a QString only
// when inserted.
struct Sending {
    const char* correl;
    const char* nOrden;
    const char* control;
};

// A return sent twice; the tests open the second, later sending.
inline constexpr Sending kFirstSending{"001", "87654321", "11223344"};
inline constexpr Sending kSecondSending{"002", "12345678", "55443322"};

inline void insertSentHeader(db::Database& database, const QString& ruc, const Sending& sending) {
    insertRow(database, QStringLiteral("HCAB"),
              {{QStringLiteral("tip_doc_d"), 6},
               {QStringLiteral("DOC_ID_D"), ruc},
               {QStringLiteral("PERIODO"), QStringLiteral("2009")},
               {QStringLiteral("FORMULARIO"), QStringLiteral("7724")},
               {QStringLiteral("SEMANA"), 0},
               {QStringLiteral("CORREL"), QString::fromLatin1(sending.correl)},
               {QStringLiteral("NORDEN"), QString::fromLatin1(sending.nOrden)},
               {QStringLiteral("CONTROL"), QString::fromLatin1(sending.control)}});
}

// Takes the correl alone, so boxes can be filed under either sending or one with no header.
inline void insertSentBox(db::Database& database, const QString& ruc, const char* correl, const char* casilla,
                          const QString& value) {
    insertRow(database, QStringLiteral("HDET"),
              {{QStringLiteral("tip_doc_d"), 6},
               {QStringLiteral("DOC_ID_D"), ruc},
               {QStringLiteral("PERIODO"), QStringLiteral("2009")},
               {QStringLiteral("FORMULARIO"), QStringLiteral("7724")},
               {QStringLiteral("SEMANA"), 0},
               {QStringLiteral("CORREL"), QString::fromLatin1(correl)},
               {QStringLiteral("Casilla"), QString::fromLatin1(casilla)},
               {QStringLiteral("I_VALOR"), value}});
}

} // namespace testkit
