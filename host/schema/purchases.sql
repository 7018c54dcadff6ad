-- Purchases and the shop's parts: the suppliers, the currencies, the stock, the purchase documents with their
-- returns, the parts issued to the workshop, and the business documents of the parts desk.

create table BA_qxqp_repair_gonghuoshang_info (
    xh int identity primary key,
    gys_code varchar(20),
    gys_name varchar(60) not null,
    lxr varchar(20),
    phone varchar(30)
);

create index suppliers_by_name on BA_qxqp_repair_gonghuoshang_info (gys_name);

-- rmbhl is what one unit of the currency is worth in yuan.
create table fb_bzbm (
    namez varchar(20) not null primary key,
    rmbhl decimal(12, 4)
);

-- A part may be stocked under one code from several places of origin (cd).
create table KWT_qxqp_qipei_KC_kucun_main (
    id int identity primary key,
    pjbm varchar(30) not null,
    pjmc varchar(60),
    cx varchar(30),
    dw varchar(10),
    cd varchar(30),
    pycode varchar(30),
    ck varchar(60),
    kcsl decimal(12, 2)
);

create index stock_by_part on KWT_qxqp_qipei_KC_kucun_main (pjbm, cd);

-- Purchase documents: sh is 1 once approved; zt tells whether it is posted.
create table KWT_qxqp_qipei_JH_Stock_main (
    xh int identity primary key,
    yw_code varchar(20) not null,
    zd_date datetime,
    gys varchar(60),
    fphm varchar(20),
    zje decimal(14, 2),
    ck varchar(60),
    bz varchar(200),
    zt varchar(20),
    xszt int,
    ddh varchar(20),
    jhd_id varchar(20),
    sh int
);

create unique index purchases_by_number on KWT_qxqp_qipei_JH_Stock_main (yw_code);

-- Their lines. by_1 is the vehicle model, by_2 the pinyin code of the name, bz the currency, hl its rate.
create table KWT_qxqp_qipei_JH_Stock_detail (
    id int identity primary key,
    yw_code varchar(20) not null,
    pjbm varchar(30),
    pjmc varchar(60),
    cd varchar(30),
    by_1 varchar(30),
    dw varchar(10),
    by_2 varchar(30),
    bz varchar(20),
    hl decimal(12, 4),
    sl decimal(12, 2),
    dj decimal(12, 2),
    je decimal(14, 2)
);

create index purchase_lines_by_number on KWT_qxqp_qipei_JH_Stock_detail (yw_code);

-- Goods sent back to a supplier.
create table KWT_qxqp_qipei_JH_Cancel_main (
    yw_code varchar(20) not null primary key,
    gys varchar(60),
    zd_date datetime,
    zje decimal(14, 2),
    ck varchar(60),
    zt varchar(20),
    ys_date datetime,
    sh int
);

-- Parts issued to the workshop; lllx is the kind of issue, from 1 to 4.
create table KWT_qxqp_qipei_GJ_outstore_main (
    yw_code varchar(20) not null primary key,
    rq datetime,
    lymc varchar(50),
    lyr varchar(20),
    zje decimal(14, 2),
    ck varchar(10),
    bz varchar(200),
    zt varchar(20),
    lybh varchar(10),
    xszt int,
    lllx varchar(20),
    sh int
);

-- The business documents of the parts desk, numbered PX0000001 and on, and their lines, numbered by hh.
create table KWT_qxqp_qipei_PX_main (
    yw_code varchar(20) not null primary key,
    gys varchar(60),
    gys_code varchar(20),
    ck varchar(60),
    ck_code varchar(20),
    zd_date datetime,
    zje decimal(14, 2),
    bz varchar(200)
);

create table KWT_qxqp_qipei_PX_detail (
    id int identity primary key,
    yw_code varchar(20) not null,
    hh int,
    sp_code varchar(30),
    spmc varchar(60),
    gys_code varchar(20),
    ygys_code varchar(20),
    sl decimal(12, 2),
    dj decimal(12, 2),
    je decimal(14, 2)
);

create index business_lines_by_number on KWT_qxqp_qipei_PX_detail (yw_code);
