#!/usr/bin/env python3
"""The results pages in a real browser. With "play" in the plan, plays one round at every table
through the table pages (entering the players first when the plan says so); with "read", opens
the room's page and the page of both pairs at every table, each in a fresh tab as a phone would,
and writes what they show into the plan's "out" file: the ranking rows, each pair's score card
and the travellers it shows. axe-core checks each kind of page for serious and critical faults.
Exits non-zero with the reason when anything is not as expected."""
import json
import sys
from urllib.parse import urljoin

from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import WebDriverWait

from play_tables import WAIT_SECONDS, Accessibility, Table, browser

ROWS = ('return Array.from(document.querySelectorAll(arguments[0] + " tbody tr"))'
        '.map((tr) => Array.from(tr.cells).map((td) => td.textContent));')
TRAVELLERS = ('return Array.from(document.querySelectorAll("table[id^=traveller-]"))'
              '.map((t) => [t.id.slice(10), Array.from(t.querySelectorAll("tbody tr"))'
              '.map((tr) => Array.from(tr.cells).map((td) => td.textContent))]);')


def play(driver, plan):
    for table_plan in plan['tables']:
        table = Table(driver, table_plan, plan['base'])
        if plan.get('players'):
            table.enter_players()
        for board in table_plan['boards']:
            table.play(board)
        driver.close()
        driver.switch_to.window(driver.window_handles[0])


def read_room(driver, plan, axe):
    driver.switch_to.new_window('tab')
    driver.get(urljoin(plan['base'], '/room'))
    # The page draws itself anew as results come in, so an element found may be gone a moment
    # later: the wait then reads the page again.
    wait = WebDriverWait(driver, WAIT_SECONDS, poll_frequency=0.2,
                         ignored_exceptions=(StaleElementReferenceException,))
    try:
        wait.until(ready.presence_of_element_located((By.ID, 'ranking-A')))
    except TimeoutException:
        raise AssertionError('the room shows: ' + driver.find_element(By.TAG_NAME, 'main').text)
    axe.check('the room')
    shown = wait.until(lambda d: {
        'heading': d.find_element(By.TAG_NAME, 'h1').text,
        'status': d.find_element(By.CSS_SELECTOR, '#section-A h2').text,
        'ranking': d.execute_script(ROWS, '#ranking-A')})
    driver.close()
    driver.switch_to.window(driver.window_handles[0])
    return shown


def read_pair(driver, wait, side):
    driver.find_element(By.ID, 'pair-' + side).click()
    wanted = ' N/S' if side == 'NS' else ' E/W'

    def shown(d):
        heading = d.find_element(By.TAG_NAME, 'h1').text
        if not d.find_elements(By.ID, 'card') or wanted not in heading:
            return None
        return {'heading': heading,
                'card': d.execute_script(ROWS, '#card'),
                'travellers': d.execute_script(TRAVELLERS),
                'ranking': d.execute_script(ROWS, '#ranking'),
                'hidden': bool(d.find_elements(By.ID, 'ranking-hidden'))}
    return wait.until(shown)


def read_pairs(driver, plan, table_plan, axe):
    driver.switch_to.new_window('tab')
    driver.get(urljoin(plan['base'], '/pair?s=%d&t=%d&c=%s' %
                       (table_plan['section'], table_plan['table'], table_plan['code'])))
    # The page draws itself anew as results come in, so an element found may be gone a moment
    # later: the wait then reads the page again.
    wait = WebDriverWait(driver, WAIT_SECONDS, poll_frequency=0.2,
                         ignored_exceptions=(StaleElementReferenceException,))
    wait.until(ready.presence_of_element_located((By.ID, 'pair-NS')))
    pairs = {side: read_pair(driver, wait, side) for side in ('NS', 'EW')}
    axe.check('a pair\'s page')
    driver.close()
    driver.switch_to.window(driver.window_handles[0])
    return pairs


def main():
    with open(sys.argv[1], encoding='utf-8') as source:
        plan = json.load(source)
    driver = browser()
    try:
        axe = Accessibility(driver, plan['axe'])
        driver.get(plan['base'])
        if plan.get('play'):
            play(driver, plan)
        else:
            shown = {'room': read_room(driver, plan, axe),
                     'tables': {str(t['table']): read_pairs(driver, plan, t, axe)
                                for t in plan['tables']}}
            with open(plan['out'], 'w', encoding='utf-8') as out:
                json.dump(shown, out)
    finally:
        driver.quit()
    if axe.faults:
        raise AssertionError('axe-core: ' + '; '.join(axe.faults))


if __name__ == '__main__':
    main()
