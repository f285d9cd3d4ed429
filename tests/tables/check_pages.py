#!/usr/bin/env python3
"""The tables joined in a real browser, by the addresses their printed QR codes carry; and, where
the plan asks, the director's page and the hand records on the phones: table 1 plays its first
round, opens its first board's hand record and is refused an unplayed one, and the director signs
in and sees the tables behind and the result the program refused. axe-core checks each new page;
pictures of them at a phone's size are kept in the plan's folder. Exits non-zero with the reason
when anything is not as expected."""
import os

from play_tables import Table, check_in_browser
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready


def unplayed_hand_status(driver, table, board):
    return driver.execute_async_script(
        'const done = arguments[arguments.length - 1];'
        'fetch("/api/hand", {method: "POST", headers: {"Content-Type": "application/json"},'
        ' body: JSON.stringify({s: arguments[0], t: arguments[1], c: arguments[2], board: arguments[3]})})'
        '.then((r) => done(r.status)).catch((e) => done(String(e)));',
        table.plan['section'], table.plan['table'], table.plan['code'], board)


def check(driver, plan, axe):
    """The faults found on the tables' pages and, where the plan asks, the director's and the
    hand records."""
    faults = []
    # Each table joined as its plan says: by the address its printed QR code carries, or
    # typed; a table page that does not come up ends the run.
    tables = [Table(driver, table, plan['base']) for table in plan['tables']]
    if 'played' not in plan:
        return faults
    first = tables[0]
    first.show()
    # A board's hand record opens while the pairs who played it are the ones at the table.
    first.play(plan['played'][0])
    board = plan['played'][0]['board']
    first.click('hands-%d' % board)
    first.wait.until(ready.presence_of_element_located((By.ID, 'deal')))
    for seat, holding in plan['hands'].items():
        shown = driver.find_element(By.ID, 'hand-' + seat).text
        if holding not in shown:
            faults.append('board %d shows %s as "%s", not "%s"' % (board, seat, shown, holding))
    tricks = driver.find_element(By.ID, 'tricks').text
    if plan['tricks'] not in tricks:
        faults.append('the tricks table shows "%s", not "%s"' % (tricks, plan['tricks']))
    axe.check('the hand record')
    driver.save_screenshot(os.path.join(plan['shots'], 'hand-record.png'))
    status = unplayed_hand_status(driver, first, plan['unplayed'])
    if status != 403:
        faults.append('an unplayed board\'s hand record answered %s' % status)
    first.click('btn-hand-back')
    for played in plan['played'][1:]:
        first.play(played)
    driver.save_screenshot(os.path.join(plan['shots'], 'table-after-round.png'))

    driver.switch_to.new_window('tab')
    driver.get(plan['base'] + 'director')
    wait = first.wait
    wait.until(ready.presence_of_element_located((By.ID, 'director-code')))
    axe.check('the director\'s sign-in')
    driver.find_element(By.ID, 'director-code').send_keys(plan['director'])
    wait.until(ready.element_to_be_clickable((By.ID, 'btn-director'))).click()
    late = wait.until(ready.presence_of_element_located((By.ID, 'late-A'))).text
    if plan['late'] not in late:
        faults.append('the director is told "%s", not "%s"' % (late, plan['late']))
    refused = wait.until(ready.presence_of_element_located((By.ID, 'refused'))).text
    if plan['refused'] not in refused:
        faults.append('the refusals show "%s"' % refused)
    axe.check('the director\'s page')
    driver.save_screenshot(os.path.join(plan['shots'], 'director.png'))
    return faults


if __name__ == '__main__':
    check_in_browser(check, lambda plan: 'checked the director\'s page and the hand records'
                     if 'played' in plan else 'joined %d tables' % len(plan['tables']))
