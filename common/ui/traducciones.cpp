#include "common/ui/traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kes::ui {

bool CargarTraduccionesQt() {
  // One translator for the life of the application; loading again replaces its catalogue.
  static QTranslator* traductor = nullptr;
  if (!traductor) traductor = new QTranslator(QCoreApplication::instance());
  const QLocale espanol(QLocale::Spanish, QLocale::Argentina);
  if (!traductor->load(espanol, "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(traductor);
  // Dates, sizes and file kinds that Qt writes itself (the file dialog's columns) follow.
  QLocale::setDefault(espanol);
  return true;
}

}  // namespace kes::ui
