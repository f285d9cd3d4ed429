#!/usr/bin/env python3
"""Plays a whole session from two phones at every table at once, each phone a headless chromium
of its own (its own storage, as two players' phones are), through the table server's pages. The
plan (a JSON file) names the server's address, each table's code and every board's result. At
every table the N/S phone enters the first board of each round and the E/W phone the second; the
other phone is reloaded to see the move, as a player would. On the way:
- table 1's two phones send the same first board at once: one result is stored, the other phone
  is told that the board was already entered;
- table 2's E/W phone is reloaded the moment it has sent a board, while the send is under way;
- at the tables listed as cut, the answers to each phone's first result requests are dropped
  once the server has them, so that the phone sends them again;
and axe-core checks each kind of page. Each phone reaches the server from a loopback address of
its own (phone_proxy.py), as a room's phones do, so that the server's limits per address see
what a room sends. Tables play side by side, as many at once as the machine
has cores (at least four). Exits non-zero with the reasons when anything is not as expected."""
import json
import os
import sys
import threading
import traceback
from concurrent.futures import ThreadPoolExecutor
from urllib.parse import urlparse

from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready

import play_tables
from phone_proxy import PhoneProxy, phone_address

CUTS_PER_PHONE = 2


class Phone:
    """A phone's browser and its own way to the server, from the phone's own loopback address;
    both are put down together."""

    def __init__(self, server, number, cuts=0):
        self.proxy = PhoneProxy(server, phone_address(number), cuts)
        try:
            self.driver = play_tables.browser(proxy_port=self.proxy.port)
        except Exception:
            self.proxy.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.driver.quit()
        self.proxy.close()


class Checks:
    """Faults found by the phones' threads, and axe-core's findings, gathered for the end."""

    def __init__(self, axe_script):
        self.axe_script = axe_script
        self.lock = threading.Lock()
        self.faults = []
        self.checked = set()

    def fault(self, text):
        with self.lock:
            self.faults.append(text)

    def axe(self, driver, page):
        with self.lock:
            if page in self.checked:
                return
            self.checked.add(page)
        accessibility = play_tables.Accessibility(driver, self.axe_script)
        accessibility.check(page)
        for fault in accessibility.faults:
            self.fault('axe-core: ' + fault)


def reloaded(table):
    table.driver.refresh()
    table.wait.until(ready.text_to_be_present_in_element(
        (By.TAG_NAME, 'h1'), 'table %d' % table.plan['table']))


def settled(table, board):
    """Waits until the phone shows the board entered, or the move or the end after it."""
    def entered(driver):
        button = driver.find_elements(By.ID, 'board-%d' % board['board'])
        if button and 'sending' not in button[0].text:
            return 'done' in button[0].get_attribute('class')
        return driver.find_elements(By.ID, 'moves') or driver.find_elements(By.ID, 'finished')
    table.wait.until(entered)


def both_send_one_board(ns, ew, board, checks):
    """Two phones of a table send the same board at once: one is stored, the other phone is
    shown that it was already entered."""
    ns.fill(board)
    ew.fill(board)
    checks.axe(ns.driver, 'the entry page with its score')
    ns.click('btn-agree')
    ew.click('btn-agree')
    told = 0
    for phone in (ns, ew):
        settled(phone, board)
        messages = phone.driver.find_elements(By.ID, 'message')
        if messages and 'already entered' in messages[0].text:
            told += 1
            checks.axe(phone.driver, 'a message')
    if told != 1:
        checks.fault('table 1: %d phones were told board %d was already entered, not one'
                     % (told, board['board']))


def play_table(plan, base, phones, checks):
    """Plays the table's session on its two phones (N/S, E/W)."""
    ns_driver, ew_driver = (phone.driver for phone in phones)
    try:
        ns = play_tables.Table(ns_driver, plan, base)
        ew = play_tables.Table(ew_driver, plan, base)
        checks.axe(ns_driver, 'the table page')
        rounds = sorted({board['round'] for board in plan['boards']})
        for number in rounds:
            first, second = [b for b in plan['boards'] if b['round'] == number]
            if number == rounds[0] and plan['table'] == 1:
                both_send_one_board(ns, ew, first, checks)
            else:
                ns.play(first)
            if number == rounds[1] and plan['table'] == 2:
                ew.fill(second)
                ew.click('btn-agree')
                reloaded(ew)
                settled(ew, second)
            else:
                ew.play(second)
            for phone in (ns, ew):
                reloaded(phone)
                shown = 'finished' if number == rounds[-1] else 'moves'
                text = phone.wait.until(ready.presence_of_element_located((By.ID, shown))).text
                if shown == 'moves' and 'goes to table' not in text:
                    checks.fault('table %d: no move after round %d: %s'
                                 % (plan['table'], number, text))
            checks.axe(ns_driver, 'the move' if number != rounds[-1] else 'the end')
    except Exception:  # the thread's failure is the run's, with where it happened
        checks.fault('table %d: %s' % (plan['table'], traceback.format_exc()))


def main():
    with open(sys.argv[1], encoding='utf-8') as source:
        plan = json.load(source)
    checks = Checks(plan['axe'])
    url = urlparse(plan['base'])
    server = (url.hostname, url.port)
    cut = set(plan.get('cut', []))
    with Phone(server, 1) as joining:
        joining.driver.get(plan['base'])
        joining.driver.find_element(By.ID, 'btn-join')
        checks.axe(joining.driver, 'the join page')
    proxies = []

    def table_on_phones(index, table):
        each = CUTS_PER_PHONE if table['table'] in cut else 0
        try:
            with Phone(server, 2 + 2 * index, each) as ns, \
                    Phone(server, 3 + 2 * index, each) as ew:
                play_table(table, plan['base'], (ns, ew), checks)
                proxies.extend((ns.proxy, ew.proxy))
        except Exception:  # a phone that did not start is the run's failure
            checks.fault('table %d: %s' % (table['table'], traceback.format_exc()))

    at_once = max(4, os.cpu_count() or 1)
    with ThreadPoolExecutor(max_workers=at_once) as tables:
        for index, table in enumerate(plan['tables']):
            tables.submit(table_on_phones, index, table)
    made = sum(proxy.cut for proxy in proxies)
    if made < CUTS_PER_PHONE * 2 * len(cut):
        checks.fault('only %d of %d answers were cut' % (made, CUTS_PER_PHONE * 2 * len(cut)))
    if checks.faults:
        raise AssertionError('\n'.join(checks.faults))
    print('played %d tables from %d phones' % (len(plan['tables']), 2 * len(plan['tables'])))


if __name__ == '__main__':
    main()
