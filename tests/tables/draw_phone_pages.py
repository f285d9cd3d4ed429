#!/usr/bin/env python3
"""Draws the table pages as a phone shows them (390 x 844), for the guide's chapter on scoring
at the tables with phones: joining a table, the table with its players, a board with its score,
the move after a round, a board's traveller once the opponents agree and the end of the session; then a pair's own page and the room's screen
(1920 x 1080) from results handed over as the program hands them over. A section of three tables is made with the
tests' scorer-file maker and served by the table server itself on loopback; the pages are driven
in headless chromium as play_tables.py drives them.
Usage: draw_phone_pages.py <velloscribe-tables> <vs_phone_scorer_file> <picture folder>"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.request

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
    round; returns the process, its address, the tables' codes by number and its data folder."""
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
        codes = dict(state.execute('select TableNo, Code from TableCodes where Section = 1'))
    return server, base, codes, data


# The section's other results on table 1's boards, as N/S nets, and the pairs' names.
OTHER_NETS = {1: (420, -50), 2: (-100, -120), 3: (140, 110), 4: (0, 0), 5: (-1540, -1370),
              6: (110, 130)}
NAMES = {1: 'Ann Archer & Bob Baker', 2: 'Eve Evans & Fay Fisher', 3: 'Gus Grant & Hal Hill',
         4: 'Cath Cooper & Dan Dyer', 5: 'Ian Irwin & Jo James', 6: 'Kim King & Lee Lowe'}


def matchpoints(nets):
    """Each result's N/S match points: 2 for every other result it beats, 1 for every tie."""
    return [sum(2 if net > other else 1 if net == other else 0
                for j, other in enumerate(nets) if j != i) for i, net in enumerate(nets)]


def hand_over_results(scorer, data):
    """The results file as the program writes it after its poll: table 1's boards as it entered
    them, with the section's other results, and a ranking."""
    with sqlite3.connect(scorer) as file:
        played = file.execute('select Board, Round, PairNS, PairEW, Contract, Declarer, Result, '
                              'Lead, NsScore, EwScore from TableServerResults where TableNo = 1 '
                              'order by Board').fetchall()
    boards = []
    for board, round_number, ns, ew, contract, declarer, result, lead, ns_score, ew_score in played:
        nets = [ns_score - ew_score] + list(OTHER_NETS[board])
        mps = matchpoints(nets)
        others = [p for p in (1, 2, 3) if p != ew]
        tricks = int(contract[0]) + 6 + int(result.replace('=', '0')) if contract[0].isdigit() else 0
        lines = [(ns, ew, contract, declarer, tricks, lead, nets[0])] + [
            (2 + i, others[i], '', '', 0, '', net) for i, net in enumerate(OTHER_NETS[board])]
        boards.append({'board': board, 'lines': [
            {'round': round_number, 'ns': line_ns, 'ew': line_ew, 'contract': line_contract,
             'declarer': line_declarer, 'tricks': line_tricks, 'lead': line_lead,
             'nsScore': str(max(net, 0)), 'ewScore': str(max(-net, 0)),
             'nsPoints': '%.2f' % m, 'ewPoints': '%.2f' % (2 * (len(nets) - 1) - m)}
            for (line_ns, line_ew, line_contract, line_declarer, line_tricks, line_lead, net), m
            in zip(lines, mps)]})
    ranking = [{'position': place, 'tie': False, 'pair': pair, 'direction': direction,
                'names': NAMES[pair if direction == 'N/S' else pair + 3], 'score': score}
               for place, pair, direction, score in
               ((1, 1, 'N/S', '58.33'), (2, 3, 'N/S', '50.00'), (3, 2, 'N/S', '41.67'),
                (1, 1, 'E/W', '56.25'), (2, 3, 'E/W', '52.08'), (3, 2, 'E/W', '41.67'))]
    results = {'finished': False, 'sections': [{
        'section': 1, 'letter': 'A', 'description': 'Monday Pairs',
        'status': '12 score(s) missing', 'scoreHeading': '%', 'pointsName': 'MPs',
        'rankingShown': True, 'resultsPage': '', 'ranking': ranking, 'boards': boards}]}
    with open(os.path.join(data, 'velloscribe-tables.live'), 'w', encoding='utf-8') as out:
        json.dump(results, out)


# Table 2's first round, entered before table 1 plays the same boards in its last round, so
# that table 1 is then shown a traveller of two lines and its percentage.
TABLE_2_FIRST_ROUND = [(3, 3, 'NT', 'N', 9), (4, 2, 'S', 'E', 8)]


def enter_elsewhere(base, table, code):
    """The table's results as its phone sends them."""
    for board, level, strain, declarer, tricks in TABLE_2_FIRST_ROUND:
        body = {'s': 1, 't': table, 'c': code, 'd': '', 'id': 'drawn-%d-%d' % (table, board),
                'round': 1, 'board': board, 'level': level, 'strain': strain, 'dbl': '',
                'declarer': declarer, 'tricks': tricks, 'lead': 'KH', 'correct': False}
        request = urllib.request.Request(base.rstrip('/') + '/api/result',
                                         data=json.dumps(body).encode('utf-8'),
                                         headers={'Content-Type': 'application/json'})
        with urllib.request.urlopen(request) as answer:
            answer.read()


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
        server, base, codes, data = serve(folder)
        code = codes[1]
        enter_elsewhere(base, 2, codes[2])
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
                    if round_number == 3 and board == low:
                        table.wait.until(ready.presence_of_element_located((By.ID, 'traveller')))
                        draw(driver, pictures, 'phone-agreed.png')
                if round_number == 1:
                    table.wait.until(ready.presence_of_element_located((By.ID, 'moves')))
                    draw(driver, pictures, 'phone-move.png')
            table.wait.until(ready.presence_of_element_located((By.ID, 'finished')))
            # The last board's traveller closed: the page as the table leaves it.
            table.click('btn-agreed-close')
            table.wait.until(ready.invisibility_of_element_located((By.ID, 'agreed')))
            draw(driver, pictures, 'phone-finished.png')
            hand_over_results(os.path.join(folder, 'nimbalinkdb1.bws'), data)
            driver.get(base.rstrip('/') + '/pair')
            table.wait.until(ready.element_to_be_clickable((By.ID, 'pair-NS'))).click()
            table.wait.until(ready.presence_of_element_located((By.ID, 'card')))
            draw(driver, pictures, 'phone-pair.png')
            draw(driver, pictures, 'phone-pair-ranking.png', 'ranking')
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': 1920, 'height': 1080, 'deviceScaleFactor': 1, 'mobile': False})
            driver.set_window_size(1920, 1080)
            driver.get(base.rstrip('/') + '/room')
            table.wait.until(ready.presence_of_element_located((By.ID, 'ranking-A')))
            draw(driver, pictures, 'room-screen.png')
        finally:
            driver.quit()
            server.kill()
            server.wait()
    print('phone pages drawn in %s' % pictures)


if __name__ == '__main__':
    main()
