#pragma once
// Recalculation of the stored cost of the recipe articles that use a service task: their task
// times at the tasks' hourly costs plus their inputs at cost price, converted into the unit in
// which the recipe states each quantity.
#include <cstdint>
#include <string>

#include "common/money.h"
#include "tasks/escritura_pase.h"

namespace kes::ui {
class ProgressBar;
}

namespace kes::RT_ARTICULOS {

// Minutos becomes Minutos + Segundos / 60; the result is that time in hours.
Money HorasDeMinutos(Money& Minutos, int16_t Segundos);

// Recalculates every article marked for cost updating whose recipe names the task, showing
// the progress (0 to 100) on PBActualizando; Moneda is the currency of the price lookups.
// Every cost is computed first: an article whose figures cannot be computed is reported with
// the error dialog and keeps its cost; so does one with an input that has no unit equivalence
// or does not exist. Then all the costs are stored in one transaction (EscribirPase), and when
// they were, the articles that kept their cost are listed in one box. Returns what the write
// stored, refused or undid.
ResultadoPase RecalculaCostoArticulos(ui::ProgressBar& PBActualizando, const std::string& IdTarea,
                                      const std::string& Moneda);

}  // namespace kes::RT_ARTICULOS
