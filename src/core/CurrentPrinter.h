// The program's one printer, kept from one print-out to the next: the print dialog chooses it
// (core/PrinterChoice.h), and the print-outs draw on it.
#pragma once

class QPrinter;

QPrinter& CurrentPrinter();
