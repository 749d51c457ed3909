/*
 * Gives the numeric ADO type codes and sorts them into text, integer, numeric and date classes at
 * compile time. The values are those ADO itself defines, so they must not be renumbered. Several
 * class tests compare ranges, and a code added inside a range joins that class.
 */
#pragma once
// ADO data type codes (a field's Type, a column's declared kind) and their classes.
namespace kes::ado {

enum TipoDato : long {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adBoolean = 11,
  adVariant = 12,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adUnsignedSmallInt = 18,
  adUnsignedInt = 19,
  adBigInt = 20,
  adUnsignedBigInt = 21,
  adFileTime = 64,
  adGUID = 72,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adDBFileTime = 137,
  adVarNumeric = 139,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

constexpr bool EsTipoTexto(long t) {
  return t == adBSTR || t == adChar || t == adWChar || (t >= adVarChar && t <= adLongVarWChar);
}
// The range 16 to 21 covers the tiny, small, normal and big integers, signed or not.
constexpr bool EsTipoEntero(long t) {
  return t == adSmallInt || t == adInteger || (t >= adTinyInt && t <= adUnsignedBigInt);
}
// Currency (6) closes the first range; dates (7) and booleans (11) stay out.
constexpr bool EsTipoNumerico(long t) {
  return (t >= adSmallInt && t <= adCurrency) || t == adDecimal || (t >= adTinyInt && t <= adUnsignedBigInt) ||
         t == adNumeric || t == adVarNumeric;
}
constexpr bool EsTipoFecha(long t) {
  return t == adDate || t == adFileTime || t == adDBDate || t == adDBTime || t == adDBTimeStamp || t == adDBFileTime;
}

}  // namespace kes::ado
