#!/usr/bin/env python3
"""Draws the table pages as a phone shows them (390 x 844), for the guide's chapter on scoring
at the tables with phones: joining a table, the table with its players, a board with its score,
the move after a round and the end of the session. A section of three tables is made with the
tests' scorer-file maker and served by the table server itself on loopback; the pages are driven
in headless chromium as play_tables.py drives them.
Usage: draw_phone_pages.py <velloscribe-tables> <vs_phone_scorer_file> <picture folder>"""
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready

import play_tables

WIDTH, HEIGHT = 390, 844
START_SECONDS = 30
PLAYERS = {'N': ('1001', 'Ann Archer'), 'S': ('1002', 'Bob Baker'),
           'E': ('1003', 'Cath Cooper'), 'W': ('1004', 'Dan Dyer')}
# What table 1 plays on its boards, round by round: level, strain, doubled, declarer, tricks
# and the opening lead, which the section asks for.
PLAYED = [(4, 'S', '', 'N', 10, 'K', 'H'), (3, 'NT', '', 'E', 8, '4', 'S'),
          (2, 'H', '', 'S', 9, 'A', 'C'), (0, '', '', '', 0, '', ''),
          (6, 'D', 'x', 'W', 11, '10', 'D'), (1, 'C', '', 'N', 9, '2', 'H')]


def serve(folder):
    """The table server on a fresh scorer file of one section of three tables, two boards a
    round; returns the process, its address and table 1's code."""
    scorer = os.path.join(folder, 'nimbalinkdb1.bws')
    data = os.path.join(folder, 'xdb') + os.sep
    os.makedirs(data)
    subprocess.run([sys.argv[2], scorer, '1', '3', '2'], check=True)
    with sqlite3.connect(scorer) as names:
        names.executemany('insert into PlayerNames (ID, Name, strID) values (?, ?, ?)',
                          [(int(number), name, number) for number, name in PLAYERS.values()])
    server = subprocess.Popen([sys.argv[1], '/f:[%s]' % scorer, '--data', data,
                               '--lock', data + 'phpsem123456.txt',
                               '--listen', '127.0.0.1', '--port', '0'])
    address = data + 'velloscribe-tables.address'
    deadline = time.monotonic() + START_SECONDS
    while not os.path.exists(address):
        if server.poll() is not None or time.monotonic() > deadline:
            raise RuntimeError('the table server did not start')
        time.sleep(0.05)
    with open(address, encoding='utf-8') as text:
        base = text.read().strip()
    with sqlite3.connect(scorer + '.tables') as state:
        code = state.execute('select Code from TableCodes where Section = 1 and TableNo = 1')\
            .fetchone()[0]
    return server, base, code


def board_plan(round_number, board, played):
    level, strain, doubled, declarer, tricks, rank, suit = played
    return {'round': round_number, 'board': board, 'level': level, 'strain': strain,
            'dbl': doubled, 'declarer': declarer, 'tricks': tricks, 'rank': rank, 'suit': suit}


def draw(driver, folder, name, bottom=None):
    """The page from its top, or scrolled to show the element of that id at the bottom."""
    if bottom:
        driver.execute_script(
            'document.getElementById(arguments[0]).scrollIntoView({block: "end"})', bottom)
    else:
        driver.execute_script('window.scrollTo(0, 0)')
    driver.save_screenshot(os.path.join(folder, name))


def main():
    pictures = os.path.abspath(sys.argv[3])
    os.makedirs(pictures, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        server, base, code = serve(folder)
        driver = play_tables.browser(WIDTH, HEIGHT)
        try:
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': WIDTH, 'height': HEIGHT, 'deviceScaleFactor': 1, 'mobile': True})
            driver.get(base)
            for field, value in (('join-s', 'A'), ('join-t', '1'), ('join-c', code)):
                box = driver.find_element(By.ID, field)
                box.clear()
                box.send_keys(value)
            draw(driver, pictures, 'phone-join.png')
            driver.find_element(By.ID, 'btn-join').click()
            table = play_tables.Table(driver, {'section': 1, 'table': 1, 'code': code,
                                               'players': {seat: number for seat, (number, _)
                                                           in PLAYERS.items()}}, None)
            table.enter_players()
            table.wait.until(ready.text_to_be_present_in_element((By.ID, 'app'), 'Ann Archer'))
            draw(driver, pictures, 'phone-table.png')
            rounds = [(1, 1, 2), (2, 5, 6), (3, 3, 4)]
            played = iter(PLAYED)
            for round_number, low, high in rounds:
                for board in range(low, high + 1):
                    plan = board_plan(round_number, board, next(played))
                    table.fill_contract(plan)
                    if round_number == 1 and board == low:
                        table.click('btn-score')
                        table.wait.until(ready.presence_of_element_located((By.ID, 'score')))
                        draw(driver, pictures, 'phone-board.png', 'btn-back')
                        table.agree(plan)
                    else:
                        table.click('btn-score')
                        table.agree(plan)
                if round_number == 1:
                    table.wait.until(ready.presence_of_element_located((By.ID, 'moves')))
                    draw(driver, pictures, 'phone-move.png')
            table.wait.until(ready.presence_of_element_located((By.ID, 'finished')))
            draw(driver, pictures, 'phone-finished.png')
        finally:
            driver.quit()
            server.kill()
            server.wait()
    print('phone pages drawn in %s' % pictures)


if __name__ == '__main__':
    main()
